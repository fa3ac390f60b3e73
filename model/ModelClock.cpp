#include "model/ModelClock.h"

#include <cstdlib>
#include <ctime>
#include <random>

namespace {

std::function<int64_t()>& clockSource() {
    static std::function<int64_t()> source;
    return source;
}
std::function<uint32_t()>& nextSource() {
    static std::function<uint32_t()> source;
    return source;
}
std::function<uint32_t()>& deviceSource() {
    static std::function<uint32_t()> source;
    return source;
}

}  // namespace

int ModelClock::now() {
    const auto& source = clockSource();
    return static_cast<int>(source ? source() : static_cast<int64_t>(time(nullptr)));
}

void ModelClock::setSource(std::function<int64_t()> source) {
    clockSource() = std::move(source);
}

void ModelClock::reset() {
    clockSource() = nullptr;
}

uint32_t ModelRandom::next() {
    const auto& source = nextSource();
    return source ? source() : arc4random();
}

uint32_t ModelRandom::device() {
    const auto& source = deviceSource();
    if (source) return source();
    std::random_device device;
    return device();
}

void ModelRandom::setNextSource(std::function<uint32_t()> source) {
    nextSource() = std::move(source);
}

void ModelRandom::setDeviceSource(std::function<uint32_t()> source) {
    deviceSource() = std::move(source);
}

void ModelRandom::reset() {
    nextSource() = nullptr;
    deviceSource() = nullptr;
}
