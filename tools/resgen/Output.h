// Where generated things go: frames collected for the sprite sheets, files written into the
// resource folder (only when their bytes change, so unchanged files keep their time stamps),
// and thumbnails gathered for the per-family contact sheets. Safe to call from several threads.
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "tools/resgen/Paint.h"

namespace resgen {

class Output {
public:
    Output(std::string resourceDir, std::string contactDir, std::string recipeDir);

    const std::string& resourceDir() const { return resourceDir_; }
    const std::string& recipeDir() const { return recipeDir_; }

    // A sprite frame for a sheet; `family` names its contact sheet.
    void addFrame(const std::string& family, const std::string& name, CanvasPtr canvas);
    // A picture written by path (PNG) into the resource folder.
    void writePng(const std::string& family, const std::string& rel, Canvas& canvas);
    // Any other bytes.
    void writeFile(const std::string& rel, const std::string& bytes);
    // Thumbnail for the contact sheet only.
    void addThumb(const std::string& family, const std::string& name, cairo_surface_t* surface);

    // Frames by name (filled by the families, read by the packer after they finished).
    std::map<std::string, CanvasPtr>& frames() { return frames_; }

    void writeContactSheets();
    // A picture for the contact folder only (for example a whole background scene); written by
    // flushContactPictures, which encodes every queued picture on `threads` workers.
    void writeContactPicture(const std::string& name, Canvas& canvas);
    void flushContactPictures(unsigned threads);
    // The contact thumbnail (96 px) of `name` in `family`, or null; valid until writeContactSheets.
    cairo_surface_t* thumb(const std::string& family, const std::string& name) const;
    size_t filesWritten() const { return written_; }
    size_t filesUnchanged() const { return unchanged_; }

    static std::string pngBytes(cairo_surface_t* surface);

private:
    void writeContactPng(const std::string& name, cairo_surface_t* surface);

    struct Thumb {
        std::string name;
        cairo_surface_t* surface;
    };
    std::string resourceDir_, contactDir_, recipeDir_;
    std::mutex mutex_;
    std::map<std::string, CanvasPtr> frames_;
    std::map<std::string, std::vector<Thumb>> thumbs_;
    std::vector<Thumb> pending_;  // contact pictures waiting to be encoded
    size_t written_ = 0, unchanged_ = 0;
};

// Writes the sheet `name` (images/<name>.plist + .png) from the listed frames.
struct SheetFrame {
    std::string name;
    bool untrimmed;
};
void packSheet(Output& out, const std::string& sheet, const std::vector<SheetFrame>& frames);

}  // namespace resgen
