/*
 * Checks the engine's basic types: reference counting with two-phase creation, affine transforms
 * with rectangles, and the log's sink. Counted exposes lifetimes through a static tally of living
 * objects, so the tests can see when an object is really destroyed and not just released.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"

namespace {

struct Counted : eng::Ref {
    static int alive;
    bool ok = true;
    Counted() { ++alive; }
    ~Counted() override { --alive; }
    // makeRef passes its arguments here, and a false result makes it return null.
    bool init(bool succeed) { return ok = succeed; }
};
int Counted::alive = 0;

TEST(Ref, TwoPhaseCreateReturnsNullWhenInitFails) {
    {
        auto good = eng::makeRef<Counted>(true);
        auto bad = eng::makeRef<Counted>(false);
        ASSERT_TRUE(good);
        EXPECT_FALSE(bad);
        EXPECT_EQ(good->refCount(), 1);
        // The object whose init failed was constructed too, so a tally of 1 shows that it has
        // already been destroyed.
        EXPECT_EQ(Counted::alive, 1);
    }
    EXPECT_EQ(Counted::alive, 0);
}

TEST(Ref, RawPointerRewrapSharesTheCount) {
    auto a = eng::makeRef<Counted>(true);
    Counted* raw = a.get();
    // The count lives in the object, so wrapping a raw pointer again joins the existing owners
    // instead of starting a second count.
    eng::RefPtr<Counted> b(raw);
    EXPECT_EQ(raw->refCount(), 2);
    a.reset();
    EXPECT_EQ(Counted::alive, 1);
    b = nullptr;
    EXPECT_EQ(Counted::alive, 0);
}

TEST(Geometry, AffineInverseAndBounds) {
    // The right factor applies first: (1, 1) scales to (2, 3) and then moves to (12, 23). Swapped,
    // the result would be (22, 63).
    eng::Affine t = eng::Affine::translation(10, 20) * eng::Affine{2, 0, 0, 3, 0, 0};
    eng::Vec2 p = t.apply({1, 1});
    EXPECT_FLOAT_EQ(p.x, 12);
    EXPECT_FLOAT_EQ(p.y, 23);
    eng::Vec2 back = t.inverse().apply(p);
    EXPECT_NEAR(back.x, 1, 1e-5);
    EXPECT_NEAR(back.y, 1, 1e-5);
    eng::Rect r = t.applyRect({0, 0, 5, 5});
    EXPECT_EQ(r, (eng::Rect{10, 20, 10, 15}));
    // The corner (10 + 10, 20 + 15) counts as inside: the edges are inclusive.
    EXPECT_TRUE(r.containsPoint({20, 35}));
    EXPECT_FALSE(r.containsPoint({20.1f, 35}));
}

TEST(Log, SinkReceivesFormattedLinesIncludingLongOnes) {
    std::vector<std::string> lines;
    eng::setLogQuiet(true);
    eng::setLogSink([&](const std::string& l) { lines.push_back(l); });
    eng::log("i %d total %d", 3, 7);
    eng::log("%s", std::string(3000, 'x').c_str());
    // The sink refers to the local vector, so it is removed before that vector goes out of scope.
    eng::setLogSink({});
    eng::setLogQuiet(false);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "i 3 total 7");
    EXPECT_EQ(lines[1].size(), 3000u);
}

}  // namespace
