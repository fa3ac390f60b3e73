// Save store and number texts: a full load of a saved game, a save, and the short form of a
// 170-digit number. Targets: load under 25 ms, save under 10 ms.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "model/DataManager.h"
#include "model/SaveStore.h"
#include "model/Utils.h"

namespace {

// A writable folder holding one saved game past the tutorial, with a level, an area, coins,
// diamonds and achievement levels set, so the load reads every row a played file holds.
class SavedGame {
public:
    SavedGame() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "zq4-bench-XXXXXX").string();
        dir_ = std::string(mkdtemp(tmpl.data())) + "/";
        eng::setLogQuiet(true);
        eng::FileUtils::getInstance()->setWritablePath(dir_);
        DataManager* model = DataManager::getInstance();
        while (!model->getTutorialEndFlg()) model->incTutorialState();
        model->setTotalCoin(boost::multiprecision::pow(cpp_int(10), 120) + 12345);
        model->setPlayerLv(1234);
        model->setArea(777);
        model->setDiamond(4321);
        for (int i = 0; i < DataManager::kAchievementCount; ++i) model->setAchievementLv(i, i % 5);
        model->save();
        // A second load and save, so the rows of the next checkpoints exist as in a played file.
        DataManager::destroyInstance();
        DataManager::getInstance()->save();
    }
    ~SavedGame() {
        DataManager::destroyInstance();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    const std::string& dir() const { return dir_; }

private:
    std::string dir_;
};

SavedGame& savedGame() {
    static SavedGame game;
    return game;
}

void BM_FullLoad(benchmark::State& state) {
    savedGame();
    DataManager* model = DataManager::getInstance();
    for (auto _ : state) model->load();
}
BENCHMARK(BM_FullLoad)->Unit(benchmark::kMillisecond);

// Creation as at start-up: the file check, then the load.
void BM_CreateModel(benchmark::State& state) {
    savedGame();
    for (auto _ : state) {
        DataManager::destroyInstance();
        benchmark::DoNotOptimize(DataManager::getInstance());
    }
}
BENCHMARK(BM_CreateModel)->Unit(benchmark::kMillisecond);

void BM_Save(benchmark::State& state) {
    savedGame();
    DataManager* model = DataManager::getInstance();
    for (auto _ : state) model->save();
}
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond);

// The key derivation that every new salt costs once per process (a new file, a restored backup).
void BM_KeyDerivationOfANewFile(benchmark::State& state) {
    const std::string path = savedGame().dir() + "fresh.sqlite";
    for (auto _ : state) {
        std::filesystem::remove(path);
        SaveStore::Connection db = SaveStore::open(path, SaveStore::password(), true);
        benchmark::DoNotOptimize(db.ok());
    }
}
BENCHMARK(BM_KeyDerivationOfANewFile)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_FormatNumberK170Digits(benchmark::State& state) {
    const cpp_int n = boost::multiprecision::pow(cpp_int(10), 169) * 4 + 123456789;
    for (auto _ : state) benchmark::DoNotOptimize(Utils::formatNumberK(n));
}
BENCHMARK(BM_FormatNumberK170Digits)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
