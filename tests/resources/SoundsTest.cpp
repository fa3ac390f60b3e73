// The generated sounds, decoded as a gapless MP3 decoder gives them back (lame --decode, like
// the mixer's decoder, drops the encoder's padding by the file's own header): the music loops
// with no gap (no run of silence and no fade at either end, no jump where the last sample runs
// into the first), and no effect or voice reaches full scale.
#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string resourceDir() {
    if (const char* env = std::getenv("ZQ_RESOURCES")) return env;
    return ZQ_RESOURCE_DIR;
}

struct Pcm {
    int rate = 0;
    std::vector<int16_t> samples;  // mono
};

// Decodes an MP3 file to 16-bit samples; empty when the decoder fails.
Pcm decode(const fs::path& mp3) {
    fs::path wav = fs::temp_directory_path() / ("zq-sound-" + std::to_string(::getpid()) + ".wav");
    std::string cmd = "lame --quiet --decode '" + mp3.string() + "' '" + wav.string() + "' 2>/dev/null";
    Pcm pcm;
    if (std::system(cmd.c_str()) != 0) return pcm;
    std::ifstream in(wav, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    fs::remove(wav);
    const std::string b = ss.str();
    auto u32 = [&](size_t o) {
        return uint32_t(uint8_t(b[o])) | uint32_t(uint8_t(b[o + 1])) << 8 |
               uint32_t(uint8_t(b[o + 2])) << 16 | uint32_t(uint8_t(b[o + 3])) << 24;
    };
    int channels = 1;
    for (size_t at = 12; at + 8 <= b.size();) {
        const std::string id = b.substr(at, 4);
        const size_t size = u32(at + 4), body = at + 8;
        if (id == "fmt ") {
            channels = uint8_t(b[body + 2]);
            pcm.rate = int(u32(body + 4));
        }
        if (id == "data")
            for (size_t i = body; i + 1 < std::min(b.size(), body + size); i += 2 * size_t(channels))
                pcm.samples.push_back(int16_t(uint16_t(uint8_t(b[i])) | uint16_t(uint8_t(b[i + 1])) << 8));
        at = body + size + (size & 1);
    }
    return pcm;
}

double rms(const std::vector<int16_t>& s, size_t from, size_t count) {
    double sum = 0;
    for (size_t i = from; i < from + count; ++i) sum += double(s[i]) * s[i];
    return std::sqrt(sum / double(count));
}

// The longest run of samples quieter than 1 % of full scale in [from, from + count).
size_t longestQuiet(const std::vector<int16_t>& s, size_t from, size_t count) {
    size_t best = 0, run = 0;
    for (size_t i = from; i < from + count; ++i) {
        run = std::abs(int(s[i])) < 328 ? run + 1 : 0;
        best = std::max(best, run);
    }
    return best;
}

TEST(Sounds, TheMusicLoopsWithoutAGapOrAFade) {
    Pcm music = decode(fs::path(resourceDir()) / "bgm/main_bgm.mp3");
    ASSERT_GT(music.rate, 0) << "the music could not be decoded";
    const auto& s = music.samples;
    const size_t rate = size_t(music.rate), window = rate / 10;  // 100 ms
    ASSERT_GT(s.size(), 10 * rate) << "a loop of at least ten seconds";
    // The loudness of the music, as the median of its 100 ms windows.
    std::vector<double> levels;
    for (size_t at = 0; at + window <= s.size(); at += window) levels.push_back(rms(s, at, window));
    std::nth_element(levels.begin(), levels.begin() + long(levels.size() / 2), levels.end());
    const double median = levels[levels.size() / 2];
    const size_t ends[2] = {0, s.size() - window};
    for (size_t from : ends) {
        const char* which = from ? "end" : "start";
        EXPECT_LT(longestQuiet(s, from, window), rate / 100) << "a run of silence at the loop's " << which;
        EXPECT_GT(rms(s, from, window), 0.4 * median) << "the music fades at the loop's " << which;
    }
    // Where the loop wraps, the last sample runs into the first like any two neighbours.
    std::vector<int> steps;
    for (size_t i = 1; i < s.size(); ++i) steps.push_back(std::abs(int(s[i]) - int(s[i - 1])));
    std::nth_element(steps.begin(), steps.begin() + long(steps.size() * 999 / 1000), steps.end());
    const int large = steps[steps.size() * 999 / 1000];
    EXPECT_LE(std::abs(int(s.back()) - int(s.front())), large) << "a click where the loop wraps";
}

TEST(Sounds, NoEffectOrVoiceClips) {
    size_t checked = 0;
    for (const char* folder : {"se", "voice"}) {
        for (const auto& e : fs::directory_iterator(fs::path(resourceDir()) / folder)) {
            if (e.path().extension() != ".mp3") continue;
            Pcm pcm = decode(e.path());
            ASSERT_FALSE(pcm.samples.empty()) << e.path() << " could not be decoded";
            int peak = 0;
            for (int16_t v : pcm.samples) peak = std::max(peak, std::abs(int(v)));
            EXPECT_LT(peak, 32000) << e.path().filename() << " clips";
            ++checked;
        }
    }
    EXPECT_GE(checked, 18u + 6u);
}

}  // namespace
