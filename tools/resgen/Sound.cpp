// Sounds: a small synthesiser for the effects and the music loop, espeak-ng for the voices,
// and lame for the MP3 encoding. Every waveform is computed from the recipe alone (noise from a
// fixed seed), so the output bytes repeat from run to run.
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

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
        if (wave == "square") v = phase < 0.5 ? 1 : -1;
        else if (wave == "tri") v = 4 * std::fabs(phase - 0.5) - 1;
        else if (wave == "saw") v = 2 * phase - 1;
        else if (wave == "noise") v = rng.uniform(-1, 1);
        else v = std::sin(2 * M_PI * phase);
        double env = 1;
        if (t < attack) env = t / attack;
        double left = dur - t;
        if (left < release) env *= std::pow(left / release, 1.5);
        env *= 1.0 - 0.35 * (t / dur);  // a gentle decay through the note
        buf[s0 + i] += float(v * env * vol);
    }
}

std::string wavBytes(const std::vector<float>& samples) {
    std::string b;
    auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) b.push_back(char((v >> (8 * i)) & 255)); };
    auto u16 = [&](uint16_t v) { b.push_back(char(v & 255)); b.push_back(char(v >> 8)); };
    uint32_t data = uint32_t(samples.size() * 2);
    b += "RIFF";
    u32(36 + data);
    b += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(kRate);
    u32(kRate * 2);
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
void encodeSamples(Output& out, const std::string& rel, const std::vector<float>& buf) {
    fs::path wav = tempPath(rel, ".wav");
    {
        std::ofstream o(wav, std::ios::binary);
        std::string b = wavBytes(buf);
        o.write(b.data(), std::streamsize(b.size()));
    }
    encode(out, rel, wav);
}

// An effect: kept below clipping, with a short silence after the release.
void writeSamples(Output& out, const std::string& rel, std::vector<float>& buf) {
    float peak = 0;
    for (float s : buf) peak = std::max(peak, std::fabs(s));
    if (peak > 0.95f)
        for (float& s : buf) s *= 0.95f / peak;
    buf.resize(buf.size() + kRate / 100, 0.f);  // 10 ms of silence after the release
    encodeSamples(out, rel, buf);
}

void effect(Output& out, const Record& r) {
    std::vector<float> buf;
    Rng rng(Rng::hash(r.str("path")));
    for (const auto& note : split(r.str("notes"), ',')) {
        auto p = split(note, ':');
        if (p.size() != 6) throw std::runtime_error("bad note " + note);
        addNote(buf, p[0], std::stod(p[1]), std::stod(p[2]), std::stod(p[3]), std::stod(p[4]), std::stod(p[5]), rng);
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

void music(Output& out, const Record& m, const std::vector<Record>& tracks) {
    double eighth = 60.0 / m.num("bpm", 120) / 2;
    std::vector<float> buf;
    Rng rng(99);
    size_t length = 0;
    for (const auto& t : tracks) {
        double at = 0;
        for (const auto& note : split(t.str("notes"), ',')) {
            auto p = split(note, ':');
            double dur = std::stod(p[1]) * eighth;
            if (p[0] == "x")
                addNote(buf, "noise", 0, 0, at, std::min(dur, 0.05), t.num("vol"), rng);
            else if (p[0] != "r")
                addNote(buf, t.str("wave"), noteHz(p[0]), noteHz(p[0]), at, dur * 0.92, t.num("vol"), rng);
            at += dur;
        }
        length = std::max(length, size_t(at * kRate));
    }
    buf.resize(length, 0.f);  // exactly the loop's length
    encodeSamples(out, m.str("path"), buf);
}

void voice(Output& out, const Record& r) {
    fs::path wav = tempPath(r.str("path"), ".wav");
    run("espeak-ng -v ja -p " + std::to_string(r.integer("pitch", 50)) + " -s " + std::to_string(r.integer("speed", 160)) +
        " -w '" + wav.string() + "' '" + r.str("text") + "'");
    encode(out, r.str("path"), wav);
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
