// Sounds: a small synthesiser for the effects and the music loop, espeak-ng for the voices,
// and lame for the MP3 encoding (its gapless header lets the decoder give back exactly the
// samples encoded, so the loop keeps its length). Every waveform is computed from the recipe alone (noise
// from a fixed seed), so the output bytes repeat from run to run.
#include <unistd.h>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "tools/resgen/Families.h"
#include "tools/resgen/Recipe.h"

namespace fs = std::filesystem;

namespace resgen {

namespace {

constexpr int kRate = 44100;

std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::stringstream ss(s);
    std::string item;
    while (std::getline(ss, item, sep)) out.push_back(item);
    return out;
}

// One voice of the synthesiser: a wave gliding from f0 to f1, with a clean envelope.
void addNote(std::vector<float>& buf, const std::string& wave, double f0, double f1, double start, double dur,
             double vol, Rng& rng) {
    size_t s0 = size_t(start * kRate), n = size_t(dur * kRate);
    if (buf.size() < s0 + n) buf.resize(s0 + n, 0.f);
    double phase = 0;
    double attack = std::min(0.004, dur / 4), release = std::min(dur * 0.6, 0.08);
    for (size_t i = 0; i < n; ++i) {
        double t = double(i) / kRate, f = f0 + (f1 - f0) * (t / dur);
        phase += f / kRate;
        phase -= std::floor(phase);
        double v;
        if (wave == "square")
            v = phase < 0.5 ? 1 : -1;
        else if (wave == "tri")
            v = 4 * std::fabs(phase - 0.5) - 1;
        else if (wave == "saw")
            v = 2 * phase - 1;
        else if (wave == "noise")
            v = rng.uniform(-1, 1);
        else
            v = std::sin(2 * M_PI * phase);
        double env = 1;
        if (t < attack) env = t / attack;
        double left = dur - t;
        if (left < release) env *= std::pow(left / release, 1.5);
        env *= 1.0 - 0.35 * (t / dur);  // a gentle decay through the note
        buf[s0 + i] += float(v * env * vol);
    }
}

std::string wavBytes(const std::vector<float>& samples, uint32_t rate = kRate) {
    std::string b;
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) b.push_back(char((v >> (8 * i)) & 255));
    };
    auto u16 = [&](uint16_t v) {
        b.push_back(char(v & 255));
        b.push_back(char(v >> 8));
    };
    uint32_t data = uint32_t(samples.size() * 2);
    b += "RIFF";
    u32(36 + data);
    b += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    b += "data";
    u32(data);
    for (float s : samples) {
        int v = int(std::lround(std::clamp(s, -1.f, 1.f) * 32000));
        u16(uint16_t(int16_t(v)));
    }
    return b;
}

fs::path tempPath(const std::string& rel, const std::string& ext) {
    std::string flat = rel;
    for (auto& c : flat)
        if (c == '/') c = '_';
    return fs::temp_directory_path() / ("resgen-" + std::to_string(getpid()) + "-" + flat + ext);
}

std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void run(const std::string& cmd) {
    if (std::system(cmd.c_str()) != 0) throw std::runtime_error("command failed: " + cmd);
}

// Encodes a WAV file to `rel` + ".mp3" in the resource folder.
void encode(Output& out, const std::string& rel, const fs::path& wav) {
    fs::path mp3 = tempPath(rel, ".mp3");
    run("lame --quiet -b 128 '" + wav.string() + "' '" + mp3.string() + "'");
    out.writeFile(rel + ".mp3", readAll(mp3));
    fs::remove(wav);
    fs::remove(mp3);
}

// Writes the samples as a temporary WAV file and encodes that to `rel` + ".mp3".
void encodeSamples(Output& out, const std::string& rel, const std::vector<float>& buf,
                   uint32_t rate = kRate) {
    fs::path wav = tempPath(rel, ".wav");
    {
        std::ofstream o(wav, std::ios::binary);
        std::string b = wavBytes(buf, rate);
        o.write(b.data(), std::streamsize(b.size()));
    }
    encode(out, rel, wav);
}

// Effects peak at most here: MP3 encoding overshoots sharp sounds (a noise burst by a tenth or
// more), so a peak near full scale clips when the file is decoded.
constexpr float kEffectPeak = 0.7f;

// An effect: kept below clipping, with a short silence after the release.
void writeSamples(Output& out, const std::string& rel, std::vector<float>& buf) {
    float peak = 0;
    for (float s : buf) peak = std::max(peak, std::fabs(s));
    if (peak > kEffectPeak)
        for (float& s : buf) s *= kEffectPeak / peak;
    buf.resize(buf.size() + kRate / 100, 0.f);  // 10 ms of silence after the release
    encodeSamples(out, rel, buf);
}

void effect(Output& out, const Record& r) {
    std::vector<float> buf;
    Rng rng(Rng::hash(r.str("path")));
    for (const auto& note : split(r.str("notes"), ',')) {
        auto p = split(note, ':');
        if (p.size() != 6) throw std::runtime_error("bad note " + note);
        addNote(buf, p[0], std::stod(p[1]), std::stod(p[2]), std::stod(p[3]), std::stod(p[4]),
                std::stod(p[5]), rng);
    }
    writeSamples(out, r.str("path"), buf);
}

double noteHz(const std::string& n) {
    static const char* names = "C D EF G A B";
    int semis = int(std::string(names).find(n[0]));
    size_t i = 1;
    if (n.size() > 2 && (n[1] == '#')) ++semis, ++i;
    int octave = std::stoi(n.substr(i));
    int midi = 12 * (octave + 1) + semis;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// One voice of the music, written into a loop of `loop` samples: the note sounds for its whole
// length, then fades over `release` seconds, and whatever runs past the loop's end continues at
// its start, so the last sample of the loop runs into the first without a gap or a fade.
void addLoopNote(std::vector<float>& loop, const std::string& wave, double f, double start, double dur,
                 double release, double vol, Rng& rng) {
    size_t n = size_t((dur + release) * kRate), s0 = size_t(start * kRate);
    double phase = 0, attack = 0.005;
    for (size_t i = 0; i < n; ++i) {
        double t = double(i) / kRate;
        phase += f / kRate;
        phase -= std::floor(phase);
        double v;
        if (wave == "square")
            v = phase < 0.5 ? 1 : -1;
        else if (wave == "tri")
            v = 4 * std::fabs(phase - 0.5) - 1;
        else if (wave == "noise")
            v = rng.uniform(-1, 1);
        else
            v = std::sin(2 * M_PI * phase);
        double env = t < attack ? t / attack : 1.0 - 0.3 * std::min(1.0, t / std::max(dur, 0.001));
        if (t > dur) env *= std::pow(1.0 - (t - dur) / release, 2.0);
        loop[(s0 + i) % loop.size()] += float(v * env * vol);
    }
}

void music(Output& out, const Record& m, const std::vector<Record>& tracks) {
    double eighth = 60.0 / m.num("bpm", 120) / 2;
    Rng rng(99);
    double length = 0;
    for (const auto& t : tracks) {
        double at = 0;
        for (const auto& note : split(t.str("notes"), ',')) at += std::stod(split(note, ':')[1]) * eighth;
        length = std::max(length, at);
    }
    std::vector<float> loop(size_t(std::lround(length * kRate)), 0.f);
    for (const auto& t : tracks) {
        double at = 0;
        for (const auto& note : split(t.str("notes"), ',')) {
            auto p = split(note, ':');
            double dur = std::stod(p[1]) * eighth;
            if (p[0] == "x")
                addLoopNote(loop, "noise", 0, at, 0.03, 0.03, t.num("vol"), rng);
            else if (p[0] != "r")
                addLoopNote(loop, t.str("wave"), noteHz(p[0]), at, dur, 0.06, t.num("vol"), rng);
            at += dur;
        }
    }
    float peak = 0;
    for (float v : loop) peak = std::max(peak, std::fabs(v));
    if (peak > kEffectPeak)
        for (float& v : loop) v *= kEffectPeak / peak;
    encodeSamples(out, m.str("path"), loop);
}

// The samples and rate of a 16-bit mono PCM WAV file.
std::vector<float> readWav(const fs::path& path, uint32_t& rate) {
    std::string b = readAll(path);
    auto u32 = [&](size_t o) {
        return uint32_t(uint8_t(b[o])) | uint32_t(uint8_t(b[o + 1])) << 8 |
               uint32_t(uint8_t(b[o + 2])) << 16 | uint32_t(uint8_t(b[o + 3])) << 24;
    };
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0)
        throw std::runtime_error("not a WAV file: " + path.string());
    std::vector<float> out;
    for (size_t at = 12; at + 8 <= b.size();) {
        std::string id = b.substr(at, 4);
        size_t size = u32(at + 4), body = at + 8;
        if (id == "fmt ") rate = u32(body + 4);
        if (id == "data")
            for (size_t i = body; i + 1 < std::min(b.size(), body + size); i += 2)
                out.push_back(float(int16_t(uint16_t(uint8_t(b[i])) | uint16_t(uint8_t(b[i + 1])) << 8)) /
                              32768.f);
        at = body + size + (size & 1);
    }
    return out;
}

// A spoken line, without the silence the speech engine leaves around it and below clipping.
void voice(Output& out, const Record& r) {
    fs::path wav = tempPath(r.str("path"), ".wav");
    run("espeak-ng -v ja -p " + std::to_string(r.integer("pitch", 50)) + " -s " +
        std::to_string(r.integer("speed", 160)) + " -w '" + wav.string() + "' '" + r.str("text") + "'");
    uint32_t rate = 22050;
    std::vector<float> buf = readWav(wav, rate);
    fs::remove(wav);
    size_t first = 0, last = buf.size();
    while (first < last && std::fabs(buf[first]) < 0.01f) ++first;
    while (last > first && std::fabs(buf[last - 1]) < 0.01f) --last;
    size_t margin = rate / 50;  // 20 ms either side
    buf = std::vector<float>(buf.begin() + long(first > margin ? first - margin : 0),
                             buf.begin() + long(std::min(buf.size(), last + margin)));
    float peak = 0;
    for (float v : buf) peak = std::max(peak, std::fabs(v));
    if (peak > kEffectPeak)
        for (float& v : buf) v *= kEffectPeak / peak;
    encodeSamples(out, r.str("path"), buf, rate);
}

}  // namespace

void soundJobs(Output& out, Jobs& jobs) {
    auto all = std::make_shared<std::vector<Record>>(readRecipe(out.recipeDir() + "/sounds.txt"));
    for (const auto& r : *all) {
        if (r.kind == "sound") jobs.push_back([&out, r] { effect(out, r); });
        if (r.kind == "voice") jobs.push_back([&out, r] { voice(out, r); });
        if (r.kind == "music") jobs.push_back([&out, r, all] { music(out, r, recordsOf(*all, "track")); });
    }
}

}  // namespace resgen
