// resgen: draws every image, sprite sheet, the bitmap font and every sound of the game from the
// recipes, into the build's resource folder. Output is the same bytes on every run; files whose
// bytes did not change are not rewritten.
//
// usage: resgen <resource dir> <recipe dir> <inventory dir> <contact-sheet dir>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include "tools/resgen/Families.h"
#include "tools/resgen/Inventory.h"

namespace fs = std::filesystem;
using namespace resgen;

namespace {

// Runs the jobs on at most `threads` workers; the first failure is reported and ends the run.
bool runJobs(const Jobs& jobs, unsigned threads) {
    std::atomic<size_t> next{0};
    std::atomic<bool> failed{false};
    std::mutex m;
    auto worker = [&] {
        for (size_t i; !failed && (i = next++) < jobs.size();) {
            try {
                jobs[i]();
            } catch (const std::exception& e) {
                std::lock_guard lock(m);
                std::fprintf(stderr, "resgen: error: %s\n", e.what());
                failed = true;
            }
        }
    };
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t) pool.emplace_back(worker);
    for (auto& t : pool) t.join();
    return !failed;
}

uintmax_t folderSize(const fs::path& dir) {
    uintmax_t total = 0;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        if (e.is_regular_file()) total += e.file_size();
    return total;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: resgen <resource dir> <recipe dir> <inventory dir> <contact dir>\n");
        return 2;
    }
    auto start = std::chrono::steady_clock::now();
    std::string resDir = argv[1], recipeDir = argv[2], invDir = argv[3], contactDir = argv[4];
    try {
        loadPalette(recipeDir + "/palette.txt");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "resgen: error: %s\n", e.what());
        return 1;
    }
    setFontFiles(kJapaneseFontFile, kLatinFontFile);
    Output out(resDir, contactDir, recipeDir);
    unsigned threads = std::min(4u, std::max(1u, std::thread::hardware_concurrency()));

    Jobs jobs;
    fontJobs(out, jobs);
    monsterJobs(out, jobs);
    companionJobs(out, jobs);
    heroJobs(out, jobs);
    backgroundJobs(out, jobs);
    mainUiJobs(out, jobs);
    panelUiJobs(out, jobs);
    storyJobs(out, jobs);
    fileArtJobs(out, jobs);
    soundJobs(out, jobs);
    if (!runJobs(jobs, threads)) return 1;

    // Sheets: the inventory says which frame goes where.
    auto inventory = readInventory(invDir + "/frames.txt", true);
    std::map<std::string, std::vector<SheetFrame>> sheets;
    std::set<std::string> listed;
    for (const auto& e : inventory) {
        sheets[e.sheet].push_back({e.name, e.hasRule("untrimmed")});
        listed.insert(e.name);
    }
    // Every listed frame and picture must have been drawn: a gap is an error, not a placeholder.
    size_t missing = 0;
    for (const auto& e : inventory)
        if (!out.frames().count(e.name)) {
            std::fprintf(stderr, "resgen: error: frame %s is listed but no family draws it\n",
                         e.name.c_str());
            ++missing;
        }
    for (const auto& e :
         readInventory(invDir + "/files.txt", false))  // (licence texts are copied, not drawn)
        if (fs::path(e.name).extension() != ".txt" && !fs::exists(fs::path(resDir) / e.name)) {
            std::fprintf(stderr, "resgen: error: file %s is listed but not generated\n", e.name.c_str());
            ++missing;
        }
    if (missing) return 1;
    for (const auto& [name, canvas] : out.frames())
        if (!listed.count(name))
            std::fprintf(stderr, "resgen: warning: frame %s is in no sheet\n", name.c_str());
    for (int b : {0, 9}) writeBattleMockup(out, b);
    writeNamedSheets(out);
    writeAreaSheet(out);
    Jobs packing;
    for (const auto& [sheet, list] : sheets)
        packing.push_back([&out, sheet = sheet, &list = list] { packSheet(out, sheet, list); });
    if (!runJobs(packing, threads)) return 1;
    out.writeContactSheets();
    out.flushContactPictures(threads);

    double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::fprintf(stderr, "resgen: %zu files written, %zu unchanged, %.1f MB in %s, %.1f s\n",
                 out.filesWritten(), out.filesUnchanged(), folderSize(resDir) / 1048576.0, resDir.c_str(),
                 secs);
    return 0;
}
