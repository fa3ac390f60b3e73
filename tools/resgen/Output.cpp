/*
 * Collects finished cairo pictures, writes them as PNG files and builds contact sheets from small
 * copies. writePng and addFrame both leave a thumbnail under the family; writePng then saves the
 * file, while addFrame keeps the canvas in frames_. writeContactSheets turns the thumbnails into
 * one sheet per family and queues it, so it has to run before the flushContactPictures call that
 * is to save those sheets. mutex_ guards the counters and containers while pictures are being
 * added.
 */
#include "tools/resgen/Output.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace fs = std::filesystem;

namespace resgen {

Output::Output(std::string resourceDir, std::string contactDir, std::string recipeDir)
    : resourceDir_(std::move(resourceDir)),
      contactDir_(std::move(contactDir)),
      recipeDir_(std::move(recipeDir)) {}

// Cairo hands over the encoded PNG in pieces, so each call appends to the string behind `closure`.
static cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

std::string Output::pngBytes(cairo_surface_t* surface) {
    std::string bytes;
    cairo_surface_flush(surface);
    if (cairo_surface_write_to_png_stream(surface, appendBytes, &bytes) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("png encoding failed");
    return bytes;
}

// A file that already holds exactly these bytes is left untouched, timestamp included, and counts
// as unchanged. Otherwise the bytes go to a ".tmp" neighbour that is renamed over the target, so a
// write error thrown here leaves the old file in place.
void Output::writeFile(const std::string& rel, const std::string& bytes) {
    fs::path path = fs::path(resourceDir_) / rel;
    {
        std::ifstream in(path, std::ios::binary);
        if (in) {
            std::ostringstream ss;
            ss << in.rdbuf();
            if (ss.str() == bytes) {
                std::lock_guard lock(mutex_);
                ++unchanged_;
                return;
            }
        }
    }
    fs::create_directories(path.parent_path());
    fs::path tmp = path;
    tmp += ".tmp";
    {
        std::ofstream o(tmp, std::ios::binary | std::ios::trunc);
        o.write(bytes.data(), std::streamsize(bytes.size()));
        if (!o) throw std::runtime_error("cannot write " + tmp.string());
    }
    fs::rename(tmp, path);
    std::lock_guard lock(mutex_);
    ++written_;
}

void Output::addThumb(const std::string& family, const std::string& name, cairo_surface_t* surface) {
    const int cell = 96;
    int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    cairo_surface_t* t = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cell, cell);
    cairo_t* cr = cairo_create(t);
    // The cap of 1.0 means small pictures are centred but never enlarged. A 192 x 96 picture gets
    // s = 0.5, is drawn 96 x 48 and starts at (0, 24).
    double s = std::min(1.0, std::min(double(cell) / w, double(cell) / h));
    cairo_translate(cr, (cell - w * s) / 2, (cell - h * s) / 2);
    cairo_scale(cr, s, s);
    cairo_set_source_surface(cr, surface, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_destroy(cr);
    std::lock_guard lock(mutex_);
    thumbs_[family].push_back({name, t});
}

void Output::addFrame(const std::string& family, const std::string& name, CanvasPtr canvas) {
    addThumb(family, name, canvas->surface);
    // Locked only now because addThumb takes mutex_ itself.
    std::lock_guard lock(mutex_);
    if (frames_.count(name)) throw std::runtime_error("frame drawn twice: " + name);
    frames_[name] = std::move(canvas);
}

void Output::writePng(const std::string& family, const std::string& rel, Canvas& canvas) {
    addThumb(family, rel, canvas.surface);
    writeFile(rel, pngBytes(canvas.surface));
}

// Contact pictures are only queued here; flushContactPictures encodes them on several threads.
void Output::writeContactPng(const std::string& name, cairo_surface_t* surface) {
    cairo_surface_flush(surface);
    std::lock_guard lock(mutex_);
    // The extra reference keeps the surface alive after the caller drops its own; the pixels are
    // shared, not copied, so they must not change until the flush.
    pending_.push_back({name, cairo_surface_reference(surface)});
}

void Output::flushContactPictures(unsigned threads) {
    fs::create_directories(contactDir_);
    std::atomic<size_t> next{0};
    auto worker = [&] {
        // The atomic counter gives each index to one worker. pending_ is read without the lock, so
        // nothing may be queued during a flush.
        for (size_t i; (i = next++) < pending_.size();) {
            std::string bytes = pngBytes(pending_[i].surface);
            std::ofstream o(fs::path(contactDir_) / pending_[i].name, std::ios::binary | std::ios::trunc);
            o.write(bytes.data(), std::streamsize(bytes.size()));
        }
    };
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < std::max(1u, threads); ++t) pool.emplace_back(worker);
    for (auto& t : pool) t.join();
    for (auto& p : pending_) cairo_surface_destroy(p.surface);
    pending_.clear();
}

// The surface still belongs to thumbs_ and is valid only until writeContactSheets; the result is
// nullptr for an unknown family or name.
cairo_surface_t* Output::thumb(const std::string& family, const std::string& name) const {
    auto it = thumbs_.find(family);
    if (it == thumbs_.end()) return nullptr;
    for (const auto& t : it->second)
        if (t.name == name) return t.surface;
    return nullptr;
}

void Output::writeContactPicture(const std::string& name, Canvas& canvas) {
    writeContactPng(name, canvas.surface);
}

void Output::writeContactSheets() {
    for (auto& [family, list] : thumbs_) {
        std::sort(list.begin(), list.end(), [](const Thumb& a, const Thumb& b) { return a.name < b.name; });
        const int cell = 96, label = 14, cols = 16;
        // Rounds up: 17 thumbnails give (17 + 15) / 16 = 2 rows.
        int rows = int((list.size() + cols - 1) / cols);
        Canvas c(cols * cell, rows * (cell + label));
        cairo_set_source_rgb(c.cr, 0.55, 0.6, 0.65);
        cairo_paint(c.cr);
        for (size_t i = 0; i < list.size(); ++i) {
            // With i = 17 the cell is column 1, row 1, at (96, 110).
            double x = double(i % cols) * cell, y = double(i / cols) * (cell + label);
            // A checker behind each picture shows its transparency.
            for (int cy = 0; cy < cell; cy += 16)
                for (int cx = 0; cx < cell; cx += 16) {
                    double v = ((cx + cy) / 16) % 2 ? 0.75 : 0.85;
                    cairo_set_source_rgb(c.cr, v, v, v);
                    cairo_rectangle(c.cr, x + cx, y + cy, 16, 16);
                    cairo_fill(c.cr);
                }
            cairo_set_source_surface(c.cr, list[i].surface, x, y);
            cairo_paint(c.cr);
            std::string n = fs::path(list[i].name).stem().string();
            // Keeps the end of a long name.
            if (n.size() > 17) n = n.substr(n.size() - 17);
            text(c.cr, n, x + cell / 2.0, y + cell + 11, 10, hex(0xffffff), Align::Centre, Font::Latin, 0);
            cairo_surface_destroy(list[i].surface);
        }
        writeContactPng(family + ".png", c.surface);
    }
    // The surfaces were destroyed in the loop, so the entries holding their pointers must go too.
    thumbs_.clear();
}

}  // namespace resgen
