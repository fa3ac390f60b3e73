/*
 * Exercises the scene tree: child lookup and draw order, transforms, colour cascading, and the
 * enter, exit and release life cycle. The fixture resets the Director around each test because it
 * is one shared instance that holds the window sizes. Life-cycle tests call onEnter and onExit on
 * the scene directly, so no main loop runs. Probe nodes write to one static journal, which a test
 * points at its own vector and sets back to null before that vector dies.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"
#include "engine/scene/ReleasePool.h"
#include "engine/scene/Scene.h"

using namespace eng;

namespace {

struct NodeTest : ::testing::Test {
    void SetUp() override { Director::getInstance()->reset(); }
    void TearDown() override { Director::getInstance()->reset(); }
};

// Records enter and exit calls, and whether it was freed.
struct Probe : Node {
    // Null turns recording off, so a Probe freed after the test must find null here, not a dead
    // vector.
    static std::vector<std::string>* journal;
    bool init() override { return Node::init(); }
    ~Probe() override {
        if (journal) journal->push_back("free " + getName());
    }
    // The base call comes first and enters the children, so a parent is recorded after them.
    // onExit records before its base call and so lists the parent first.
    void onEnter() override {
        Node::onEnter();
        if (journal) journal->push_back("enter " + getName());
    }
    void onExit() override {
        if (journal) journal->push_back("exit " + getName());
        if (onExitHook) onExitHook();
        Node::onExit();
    }
    std::function<void()> onExitHook;
};
std::vector<std::string>* Probe::journal = nullptr;

RefPtr<Node> named(const std::string& name, int tag = Node::kInvalidTag) {
    auto n = Node::create();
    n->setName(name);
    n->setTag(tag);
    return n;
}

TEST_F(NodeTest, LookupsReturnTheFirstMatchInArrivalOrder) {
    auto root = Node::create();
    // a has the higher z and draws after b, but it was added first, so tag 63 finds a.
    root->addChild(named("a", 63), 5);
    root->addChild(named("b", 63), 1);
    auto inner = named("inner");
    inner->addChild(named("deep", 7));
    root->addChild(inner);

    EXPECT_EQ(root->getChildByTag(63)->getName(), "a");
    EXPECT_EQ(root->getChildByName("b")->getTag(), 63);
    // getChildByName looks at direct children only; findDescendantByName searches the deeper
    // levels.
    EXPECT_EQ(root->getChildByName("deep"), nullptr);
    ASSERT_NE(root->findDescendantByName("deep"), nullptr);
    EXPECT_EQ(root->findDescendantByName("deep")->getTag(), 7);

    // Removes one match, not every node with the tag, so b becomes the first match.
    root->removeChildByTag(63);
    EXPECT_EQ(root->getChildByTag(63)->getName(), "b");
    root->removeChildByName("inner");
    EXPECT_EQ(root->getChildrenCount(), 1u);
}

TEST_F(NodeTest, DrawOrderIsZThenArrivalAndFollowsReorder) {
    auto root = Node::create();
    root->addChild(named("z5"), 5);
    root->addChild(named("z0a"), 0);
    root->addChild(named("neg"), -1);
    root->addChild(named("z0b"), 0);
    auto names = [&] {
        std::string s;
        for (Node* n : root->getChildrenInDrawOrder()) s += n->getName() + " ";
        return s;
    };
    EXPECT_EQ(names(), "neg z0a z0b z5 ");
    root->getChildByName("z0a")->setLocalZOrder(9);
    EXPECT_EQ(names(), "neg z0b z5 z0a ");
}

TEST_F(NodeTest, TransformsBoundingBoxAndSpaceConversion) {
    auto parent = Node::create();
    parent->setPosition(100, 200);
    auto child = Node::create();
    child->setContentSize({40, 20});
    child->setAnchorPoint({0.5f, 0.5f});
    child->setPosition(10, 10);
    child->setScale(2, 0.5f);
    parent->addChild(child);

    // The anchor lies at (20, 10) in the node, or (40, 5) after scaling, so the box starts at (10
    // - 40, 10 - 5) = (-30, 5).
    Rect box = child->getBoundingBox();
    EXPECT_FLOAT_EQ(box.origin.x, -30);
    EXPECT_FLOAT_EQ(box.origin.y, 5);
    EXPECT_FLOAT_EQ(box.size.width, 80);
    EXPECT_FLOAT_EQ(box.size.height, 10);

    // From the anchor the corner is (20, 10) away, scaled (40, 5); adding the child's (10, 10) and
    // the parent's (100, 200) gives (150, 215).
    Vec2 world = child->convertToWorldSpace({40, 20});
    EXPECT_FLOAT_EQ(world.x, 150);
    EXPECT_FLOAT_EQ(world.y, 215);
    Vec2 back = child->convertToNodeSpace(world);
    EXPECT_NEAR(back.x, 40, 1e-4);
    EXPECT_NEAR(back.y, 20, 1e-4);
    EXPECT_NEAR(child->convertToNodeSpaceAR(world).x, 20, 1e-4);

    // Positive rotation turns clockwise on screen: the +x axis goes to -y.
    auto turned = Node::create();
    turned->setRotation(90);
    Vec2 p = turned->convertToWorldSpace({1, 0});
    EXPECT_NEAR(p.x, 0, 1e-5);
    EXPECT_NEAR(p.y, -1, 1e-5);

    // Changing the anchor does not move the position.
    child->setAnchorPoint({0, 0});
    EXPECT_EQ(child->getPosition(), Vec2(10, 10));
}

// A node left at a whole quarter turn (a companion after its -720 degree spin) has an exactly
// upright or exactly quarter-turned transform, so the renderer draws it as a plain copy.
TEST_F(NodeTest, WholeQuarterTurnsAreExact) {
    const struct {
        float degrees, a, b;
    } cases[] = {{-720, 1, 0}, {-1440, 1, 0}, {3600, 1, 0}, {450, 0, -1}, {-90, 0, 1}, {-540, -1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.degrees);
        auto node = Node::create();
        node->setRotation(c.degrees);
        const Affine& t = node->getNodeToParentTransform();
        // Compared exactly, since the sine of a float angle in radians would leave a tiny
        // remainder at -720. 450 is 360 + 90 and so equals a single quarter turn.
        EXPECT_EQ(t.a, c.a);
        EXPECT_EQ(t.b, c.b);
        EXPECT_EQ(t.c, -c.b);
        EXPECT_EQ(t.d, c.a);
    }
}

TEST_F(NodeTest, LayerFillsTheWindowAndScalesAboutItsCentre) {
    Director::getInstance()->setFrameSize({720, 1280});
    // 720 x 1280 and 576 x 1024 have the same shape, so FixedWidth leaves the design height as it
    // is.
    Director::getInstance()->setDesignResolutionSize(576, 1024, ResolutionPolicy::FixedWidth);
    auto layer = Layer::create();
    EXPECT_EQ(layer->getContentSize(), Size(576, 1024));
    EXPECT_EQ(layer->getBoundingBox(), Rect(0, 0, 576, 1024));
    layer->setScale(0.5f);
    // Halving about the centre (288, 512) leaves the corner at 288 - 144 and 512 - 256.
    Vec2 corner = layer->convertToWorldSpace({0, 0});
    EXPECT_FLOAT_EQ(corner.x, 144);
    EXPECT_FLOAT_EQ(corner.y, 256);
    Vec2 centre = layer->convertToWorldSpace({288, 512});
    EXPECT_FLOAT_EQ(centre.x, 288);
    EXPECT_FLOAT_EQ(centre.y, 512);

    auto dim = LayerColor::create(Color4B(0, 0, 0, 150));
    EXPECT_EQ(dim->getOpacity(), 150);
    EXPECT_EQ(dim->getContentSize(), Size(576, 1024));
}

TEST_F(NodeTest, ColourAndOpacityReachChildrenOnlyWithCascade) {
    auto parent = LayerColor::create(Color4B(0, 0, 0, 150));
    auto child = Node::create();
    parent->addChild(child);
    parent->setOpacity(0);
    parent->setColor({100, 100, 100});
    EXPECT_EQ(child->getDisplayedOpacity(), 255);
    EXPECT_EQ(child->getDisplayedColor(), Color3B::white());

    // Turning cascade on updates children that are already attached, without a new setOpacity
    // call.
    parent->setCascadeOpacityEnabled(true);
    parent->setCascadeColorEnabled(true);
    EXPECT_EQ(child->getDisplayedOpacity(), 0);
    EXPECT_EQ(child->getDisplayedColor(), Color3B(100, 100, 100));
    parent->setOpacity(102);
    child->setOpacity(128);
    // 102 * 128 / 255 = 51.2, shown as 51; the child's own value stays 128.
    EXPECT_EQ(child->getDisplayedOpacity(), 51);
    EXPECT_EQ(child->getOpacity(), 128);

    auto grandchild = Node::create();
    child->addChild(grandchild);  // child does not cascade
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 255);

    // The local reference keeps the child alive; off the tree it shows its own opacity again.
    parent->removeChild(child);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
}

TEST_F(NodeTest, WholeTreeExitsBeforeAnyNodeIsFreedAndRemovalInExitIsSafe) {
    std::vector<std::string> journal;
    Probe::journal = &journal;
    {
        auto scene = Scene::create();
        auto parent = makeRef<Probe>();
        parent->setName("parent");
        auto a = makeRef<Probe>();
        a->setName("a");
        auto b = makeRef<Probe>();
        b->setName("b");
        parent->addChild(a, 2);
        parent->addChild(b, 1);
        scene->addChild(parent);
        scene->onEnter();
        EXPECT_TRUE(b->isRunning());
        EXPECT_EQ(journal, (std::vector<std::string>{"enter a", "enter b", "enter parent"}));
        journal.clear();

        // A raw pointer, because a counted reference inside the hook would keep a alive after the
        // pool is drained.
        Probe* rawA = a.get();
        // b exits first (draw order) and removes its sibling a while the tree is going down;
        // a still gets its exit and stays alive until the pool is drained.
        b->onExitHook = [rawA] { rawA->removeFromParent(); };
        // From here the test holds no references, so after the removal only the engine keeps a
        // alive.
        a = nullptr;
        b = nullptr;
        parent = nullptr;
        scene->onExit();
        EXPECT_EQ(journal, (std::vector<std::string>{"exit parent", "exit b", "exit a"}));
        journal.clear();
        EXPECT_EQ(rawA->getParent(), nullptr);
        drainReleasePool();
        EXPECT_EQ(journal, (std::vector<std::string>{"free a"}));
        journal.clear();
    }
    drainReleasePool();
    // The ~Probe body runs before the base class lets go of the children, so parent is recorded
    // before b.
    EXPECT_EQ(journal, (std::vector<std::string>{"free parent", "free b"}));
    Probe::journal = nullptr;
}

TEST_F(NodeTest, ChildAddedToARunningParentEntersAndHiddenNodesStillRun) {
    auto scene = Scene::create();
    scene->onEnter();
    auto child = Node::create();
    child->setVisible(false);
    scene->addChild(child);
    EXPECT_TRUE(child->isRunning());
    scene->removeChild(child, false);
    EXPECT_FALSE(child->isRunning());
    scene->onExit();
}

TEST_F(NodeTest, BadInputIsRefused) {
    auto a = Node::create();
    auto b = Node::create();
    a->addChild(b);
    b->addChild(a);  // a cycle
    // A refused call changes nothing on either side: a stays the parent of b through the cycle,
    // the second parent and the null.
    EXPECT_EQ(b->getChildrenCount(), 0u);
    auto other = Node::create();
    other->addChild(b);  // already has a parent
    EXPECT_EQ(b->getParent(), a.get());
    a->addChild(nullptr);
    EXPECT_EQ(a->getChildrenCount(), 1u);
}

}  // namespace
