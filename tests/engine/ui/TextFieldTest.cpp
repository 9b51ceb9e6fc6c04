// The text field: focus by click, typing by key events, submit on Return, focus lost on a press
// elsewhere.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/TextField.h"

namespace {

using engine::TextField;

struct TextFieldTest : ui_test::UiFixture {
  TextField& field =
      MakeElement("Name", nullptr, {540, 1200}, {600, 100}).AddComponent<TextField>();
  std::vector<std::string> changes;
  std::vector<std::string> submits;

  TextFieldTest() {
    field.OnValueChanged.Subscribe([this](const std::string& t) { changes.push_back(t); });
    field.OnSubmit.Subscribe([this](const std::string& t) { submits.push_back(t); });
  }
  void Type(std::initializer_list<const char*> keys) {
    for (const char* k : keys)
      Key(k);
    Frame();
  }
};

TEST_F(TextFieldTest, TypesOnlyWhileFocusedAndSubmitsOnReturn) {
  Type({"A"});
  EXPECT_EQ(field.text, "");  // not focused yet

  Tap({540, 1200});
  EXPECT_TRUE(field.IsFocused());
  EXPECT_EQ(events.FocusedField(), &field);
  Type({"S", "a", "m", "Space", "7", "Escape", "Backspace", "Backspace", "9"});
  EXPECT_EQ(field.text, "Sam9");
  // Escape changes nothing and is not heard.
  EXPECT_EQ(changes,
            (std::vector<std::string>{"S", "Sa", "Sam", "Sam ", "Sam 7", "Sam ", "Sam", "Sam9"}));

  // Keys after Return in the same frame go nowhere: the field has let go.
  Type({"Return", "X"});
  EXPECT_EQ(submits, std::vector<std::string>{"Sam9"});
  EXPECT_FALSE(field.IsFocused());
  EXPECT_EQ(field.text, "Sam9");
}

TEST_F(TextFieldTest, APressElsewhereTakesTheFocusAway) {
  Tap({540, 1200});
  ASSERT_TRUE(field.IsFocused());
  Down({100, 100});
  Frame();
  EXPECT_FALSE(field.IsFocused());
  Up({100, 100});
  Type({"A"});
  EXPECT_EQ(field.text, "");
}

TEST_F(TextFieldTest, BackspaceTakesAWholeCharacterAndTheLimitHolds) {
  field.text = "Caf\xc3\xa9";
  field.characterLimit = 6;
  Tap({540, 1200});
  Type({"Backspace"});
  EXPECT_EQ(field.text, "Caf");
  Type({"1", "2", "3", "4"});
  EXPECT_EQ(field.text, "Caf123");
  Type({"Backspace", "Backspace", "Backspace", "Backspace", "Backspace", "Backspace", "Backspace"});
  EXPECT_EQ(field.text, "");
}

TEST_F(TextFieldTest, TypedTextComesAsTheKeyboardSentItWithoutTheKeysTwice) {
  field.characterLimit = 8;
  Tap({540, 1200});
  // A keyboard sends the key and the character it made in the same frame.
  input.Push({engine::InputEvent::Type::Text, {}, "-2.5e\x01"});
  Type({"Minus", "2", "Period", "5", "E"});
  EXPECT_EQ(field.text, "-2.5e");  // the control character is dropped
  // Whole characters only: the second e-acute would make 10 bytes of 8.
  input.Push({engine::InputEvent::Type::Text, {}, "1\xc3\xa9\xc3\xa9"});
  Frame();
  EXPECT_EQ(field.text, "-2.5e1\xc3\xa9");
  // The text first, then the keys that are no characters.
  input.Push({engine::InputEvent::Type::Text, {}, "x"});
  Type({"X", "Backspace", "Return"});
  EXPECT_EQ(submits, std::vector<std::string>{"-2.5e1"});
}

}  // namespace
