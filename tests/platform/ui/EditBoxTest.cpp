/*
 * Drives an edit box by direct calls and by taps, and checks the text it keeps, the events its
 * delegate hears and which box holds the focus. A recorder turns the delegate calls into strings,
 * so a whole session can be compared as one ordered list. Text is inserted while the keyboard is
 * open, and closing the keyboard is what produces the final events.
 */
#include "platform/scene/Scale9Sprite.h"
#include "platform/ui/EditBox.h"
#include "platform/ui/EditBoxDelegate.h"
#include "tests/support/EngineFixture.h"

#include <string>
#include <vector>

namespace {

using testing_support::EngineFixture;

struct Recorder : eng::EditBoxDelegate {
    std::vector<std::string> events;
    void editBoxEditingDidBegin(eng::EditBox*) override { events.push_back("began"); }
    // Reads the text from the box at the moment of the call, which proves that the final text is
    // already in place when editing ends.
    void editBoxEditingDidEnd(eng::EditBox* box) override { events.push_back("ended:" + box->getText()); }
    void editBoxTextChanged(eng::EditBox*, const std::string& t) override { events.push_back("changed:" + t); }
    void editBoxReturn(eng::EditBox*) override { events.push_back("return"); }
};

class EditBoxTest : public EngineFixture {
protected:
    eng::EditBox* makeBox(int maxLength) {
        eng::EditBox* box = eng::EditBox::create(eng::Size(300, 60), eng::Scale9Sprite::create("box.png"));
        box->setPosition(512, 384);
        box->setMaxLength(maxLength);
        // The recorder is a member of the fixture, so it still exists when TearDown resets the
        // director and the scene goes away.
        box->setDelegate(&rec);
        scene->addChild(box);
        return box;
    }
    Recorder rec;
};

TEST_F(EditBoxTest, MaximumLengthCountsLettersNotBytes) {
    struct Case {
        const char* typed;
        int max;
        const char* kept;
    };
    // The kept part of the second case is three letters but nine bytes, so a limit applied to
    // bytes would cut it after one letter. A maximum of 0 means no limit: "plain" stays whole.
    const Case cases[] = {
        {"Zoë Ångström", 5, "Zoë Å"}, {"李小龙和朋友", 3, "李小龙"}, {"Иван Петров", 4, "Иван"},
        {"فاطمة", 2, "فا"},           {"🎂🎈🎁x", 2, "🎂🎈"},   {"", 4, ""},
        {"plain", 0, "plain"},
    };
    for (const Case& c : cases) {
        eng::EditBox* box = makeBox(c.max);
        box->ShowKeyboard();
        box->insertText(c.typed);
        EXPECT_EQ(box->getText(), c.kept) << c.typed;
        // Setting the text directly takes another way in than typing, and has to obey the same
        // limit.
        box->setText(c.typed);
        EXPECT_EQ(box->getText(), c.kept) << "setText: " << c.typed;
        box->closeKeyboard();
        box->removeFromParent();
    }
}

TEST_F(EditBoxTest, DelegateHearsBeganEveryChangeThenReturnAndEndWithTheFinalText) {
    eng::EditBox* box = makeBox(10);
    box->ShowKeyboard();
    EXPECT_EQ(eng::EditBox::focused(), box);
    box->insertText("ab");
    box->deleteBackward();
    box->closeKeyboard();
    // Inserting "ab" in one call still reports a change for each letter, first "a" and then "ab".
    // Closing the keyboard sends "return" before "ended".
    EXPECT_EQ(rec.events, (std::vector<std::string>{"began", "changed:a", "changed:ab", "changed:a", "return",
                                                    "ended:a"}));
    EXPECT_EQ(eng::EditBox::focused(), nullptr);
}

TEST_F(EditBoxTest, ATapOpensTheKeyboardLikeShowKeyboardAndADisabledBoxStaysShut) {
    eng::EditBox* box = makeBox(10);
    down(1, 400, 384);
    up(1, 400, 384);
    EXPECT_TRUE(box->isKeyboardOpen());
    box->closeKeyboard();
    box->setEnabled(false);
    down(1, 512, 384);
    up(1, 512, 384);
    box->ShowKeyboard();
    EXPECT_FALSE(box->isKeyboardOpen());
    down(1, 10, 10); // outside: nothing
    up(1, 10, 10);
    // One "began" in the list means that neither the tap on the disabled box nor ShowKeyboard
    // started a second session. Nothing was typed, so "ended:" carries no text.
    EXPECT_EQ(rec.events, (std::vector<std::string>{"began", "return", "ended:"}));
}

TEST_F(EditBoxTest, LeavingTheSceneClosesTheFocus) {
    eng::EditBox* box = makeBox(10);
    box->ShowKeyboard();
    eng::Director::instance().replaceScene(eng::Scene::create());
    // Runs a frame after the replacement is requested, before the focus is checked.
    step();
    EXPECT_EQ(eng::EditBox::focused(), nullptr);
}

} // namespace
