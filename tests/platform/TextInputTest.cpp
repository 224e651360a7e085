/*
 * Tests how the shared TextInput routes keyboard text to the one delegate attached to it. Field is
 * a delegate whose switches let a test refuse each step, and it logs when it is attached and
 * detached. The fixture records the show and hide notices in keyboard_. Tests attach through the
 * delegate, type through TextInput, then compare text, events and notices.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/TextInput.h"
#include "engine/platform/TextInputDelegate.h"

using engine::TextInput;

namespace {

class Field : public engine::TextInputDelegate {
public:
    bool allowAttach = true, allowDetach = true, allowDelete = true;
    size_t maxLength = 100;
    std::string text;
    std::vector<std::string> events;

    bool canAttachWithIME() override { return allowAttach; }
    void didAttachWithIME() override { events.push_back("attached"); }
    bool canDetachWithIME() override { return allowDetach; }
    void didDetachWithIME() override { events.push_back("detached"); }
    // The new length is tested before anything is added: with 2 bytes held and a limit of 3, two
    // more make 4 and are refused whole.
    bool canInsertText(const char*, size_t length) override { return text.size() + length <= maxLength; }
    bool canDeleteBackward() override { return allowDelete; }
    void insertText(const char* t, size_t length) override { text.append(t, length); }
    void deleteBackward() override {
        // pop_back on an empty string is undefined, so deleting from an empty field does nothing.
        if (!text.empty())
            text.pop_back();
    }
    std::string getContentText() override { return text; }
};

class TextInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        TextInput::shared()->setKeyboardListener([this](bool shown) { keyboard_.push_back(shown); });
    }
    // The listener captures the fixture and TextInput outlives it, so the link must be cut here.
    void TearDown() override { TextInput::shared()->setKeyboardListener(nullptr); }
    std::vector<bool> keyboard_;
};

}  // namespace

TEST_F(TextInputTest, OnlyTheAttachedDelegateReceivesText) {
    Field a, b;
    TextInput::shared()->insertText("x", 1);  // nobody attached: dropped
    ASSERT_TRUE(a.attachWithIME());
    TextInput::shared()->insertText("hi", 2);
    ASSERT_TRUE(b.attachWithIME());  // takes the keyboard from a
    TextInput::shared()->insertText("yo", 2);
    TextInput::shared()->deleteBackward();
    EXPECT_EQ(a.text, "hi");
    EXPECT_EQ(b.text, "y");
    EXPECT_EQ(a.events, (std::vector<std::string>{"attached", "detached"}));
    EXPECT_TRUE(b.isAttachedWithIME());
    EXPECT_FALSE(a.detachWithIME()) << "a is no longer attached";
    EXPECT_TRUE(b.detachWithIME());
    EXPECT_EQ(TextInput::shared()->getAttachedDelegate(), nullptr);
    // The takeover by b gives a second true with no false between, and a's refused detach adds
    // nothing; only b's detach hides the keyboard.
    EXPECT_EQ(keyboard_, (std::vector<bool>{true, true, false}));
}

TEST_F(TextInputTest, DelegatesCanRefuse) {
    Field field;
    field.allowAttach = false;
    EXPECT_FALSE(field.attachWithIME());
    field.allowAttach = true;
    ASSERT_TRUE(field.attachWithIME());

    field.maxLength = 3;
    TextInput::shared()->insertText("ab", 2);
    TextInput::shared()->insertText("cd", 2);  // refused: would pass the limit
    EXPECT_EQ(field.text, "ab");
    field.allowDelete = false;
    TextInput::shared()->deleteBackward();
    EXPECT_EQ(field.text, "ab");

    field.allowDetach = false;
    EXPECT_FALSE(field.detachWithIME());
    Field other;
    // Attaching needs the present holder's consent, so the refusal keeps both sides as they were.
    EXPECT_FALSE(other.attachWithIME()) << "the attached field refuses to let go";
    EXPECT_TRUE(field.isAttachedWithIME());
    field.allowDetach = true;
    EXPECT_TRUE(field.detachWithIME());
}

TEST_F(TextInputTest, ADestroyedDelegateLeavesTheKeyboard) {
    {
        Field field;
        // Field has no destructor of its own, so the base class must detach it on leaving the
        // scope, and this refusal must not prevent that.
        field.allowDetach = false;
        ASSERT_TRUE(field.attachWithIME());
    }
    EXPECT_EQ(TextInput::shared()->getAttachedDelegate(), nullptr);
    TextInput::shared()->insertText("x", 1);  // must not reach freed memory
    EXPECT_EQ(keyboard_, (std::vector<bool>{true, false}));
}
