// The layer stack: the one order that keys, clicks, held input and drawing follow.
#include "frontend/app/layers/layer_stack.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quelix {
namespace {

struct FakeLayer final : Layer {
    FakeLayer(std::string n, std::vector<std::string>& journal) : name(std::move(n)), journal(journal) {}
    std::string_view Name() const override { return name; }
    bool Shown() const override { return shown; }
    bool OnKey(uint32_t key) override {
        journal.push_back(name + " key " + std::to_string(key));
        return takesKeys;
    }
    bool HoldsAllKeys() const override { return holdsAll; }
    bool OnClick(int, int) override {
        journal.push_back(name + " click");
        return takesKeys;
    }
    bool OnHeldInput() override {
        journal.push_back(name + " held");
        return takesHeld;
    }
    bool Draws() const override { return draws; }
    bool Covers() const override { return covers; }
    void Draw(bool topmost) override { journal.push_back(name + (topmost ? " draw top" : " draw")); }
    bool Animated() const override { return animated; }

    std::string name;
    std::vector<std::string>& journal;
    bool shown = true, takesKeys = true, holdsAll = false, takesHeld = true, draws = true, covers = true,
         animated = false;
};

class LayerStackTest : public ::testing::Test {
protected:
    LayerStackTest() {
        menu.draws = menu.covers = true;
        overlay.covers = false; // drawn over the menu
        overlay.takesKeys = false;
        plugins.draws = false;
        plugins.takesKeys = false;
        plugins.takesHeld = false;
        for (Layer* layer : {static_cast<Layer*>(&menu), static_cast<Layer*>(&overlay),
                             static_cast<Layer*>(&video), static_cast<Layer*>(&plugins)})
            stack.Push(*layer);
        video.shown = false;
    }
    std::vector<std::string> journal;
    FakeLayer menu{"menu", journal}, overlay{"overlay", journal}, video{"video", journal},
        plugins{"plugins", journal};
    LayerStack stack;
};

TEST_F(LayerStackTest, KeysGoDownTheOrderToTheFirstLayerThatTakesThem) {
    auto outcome = stack.OfferKey(40);
    EXPECT_TRUE(outcome.consumed);
    EXPECT_EQ(outcome.by, &menu);
    EXPECT_EQ(journal, (std::vector<std::string>{"plugins key 40", "overlay key 40", "menu key 40"}));

    journal.clear();
    video.shown = true;
    outcome = stack.OfferKey(27);
    EXPECT_EQ(outcome.by, &video);
    EXPECT_FALSE(outcome.held);
    EXPECT_EQ(journal, (std::vector<std::string>{"plugins key 27", "video key 27"}));

    journal.clear();
    video.holdsAll = true;
    EXPECT_TRUE(stack.OfferKey(27).held);
    menu.takesKeys = false;
    video.shown = false;
    EXPECT_FALSE(stack.OfferKey(1).consumed);
    EXPECT_EQ(stack.Peek(), &plugins);
}

TEST_F(LayerStackTest, HeldInputGoesToTheTopmostLayerThatTakesIt) {
    EXPECT_EQ(stack.ProcessHeldInput(), &overlay);
    EXPECT_EQ(journal, (std::vector<std::string>{"plugins held", "overlay held"}));
}

TEST_F(LayerStackTest, DrawingStartsAtTheTopmostCoveringLayer) {
    // The overlay is drawn over the menu, so the menu is not the top one.
    EXPECT_EQ(stack.Draw(), 2);
    EXPECT_EQ(journal, (std::vector<std::string>{"menu draw", "overlay draw top"}));

    journal.clear();
    video.shown = true;
    EXPECT_EQ(stack.Draw(), 1);
    EXPECT_EQ(journal, (std::vector<std::string>{"video draw top"}));

    journal.clear();
    video.shown = overlay.shown = false;
    stack.Draw();
    EXPECT_EQ(journal, (std::vector<std::string>{"menu draw top"}));
}

TEST_F(LayerStackTest, AnimatedOnlyWhileAnAnimatedLayerIsShown) {
    video.animated = true;
    EXPECT_FALSE(stack.Animated());
    video.shown = true;
    EXPECT_TRUE(stack.Animated());
}

} // namespace
} // namespace quelix
