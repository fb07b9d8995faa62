/*
 * Feeds XML held in the source to PropertyList::parse and checks what comes out. A successful
 * parse gives a result that tests true and is queried by key, with the caller's fallback returned
 * when a number or string is missing or is of an unsuitable kind. A failed parse gives a result
 * that tests false and leaves the reason in the error string passed in.
 */
#include "platform/particles/PropertyList.h"

#include <gtest/gtest.h>

namespace {

using eng::PropertyList;

TEST(PropertyList, ReadsTheValueKindsOfTheTopDictionary) {
    std::string error;
    const auto p = PropertyList::parse(R"(<?xml version="1.0"?>
        <plist version="1.0"><dict>
          <key>r</key><real>-1.5</real>
          <key>i</key><integer>42</integer>
          <key>s</key><string>star.png</string>
          <key>n</key><string> 7.25 </string>
          <key>t</key><true/>
          <key>f</key><false/>
          <key>nested</key><dict><key>x</key><real>9</real></dict>
          <key>after</key><integer>3</integer>
        </dict></plist>)",
                                       error);
    ASSERT_TRUE(p) << error;
    EXPECT_DOUBLE_EQ(p->number("r"), -1.5);
    EXPECT_DOUBLE_EQ(p->number("i"), 42);
    EXPECT_EQ(p->string("s"), "star.png");
    EXPECT_DOUBLE_EQ(p->number("s", -9), -9); // text that is no number
    EXPECT_DOUBLE_EQ(p->number("n"), 7.25);   // number stored as text
    EXPECT_TRUE(p->boolean("t"));
    EXPECT_FALSE(p->boolean("f", true));
    // A boolean can also be read as a number, true being 1.
    EXPECT_DOUBLE_EQ(p->number("t"), 1);
    // A nested dictionary is stepped over whole: its keys do not leak out,
    // and the keys after it are still read.
    EXPECT_TRUE(p->has("nested"));
    EXPECT_FALSE(p->has("x"));
    EXPECT_DOUBLE_EQ(p->number("after"), 3);
    EXPECT_DOUBLE_EQ(p->number("absent", 5), 5);
    // Numbers are not turned into text, so the fallback comes back although the key exists.
    EXPECT_EQ(p->string("r", "dflt"), "dflt");
}

TEST(PropertyList, RejectsWhatIsNoPropertyList) {
    // Each row pairs a document with a fragment of the message it must cause, so the rest of the
    // wording may change. A second key where a value is due is blamed on the first key, 'a'.
    const struct {
        const char* xml;
        const char* errorPart;
    } cases[] = {
        {"", "XML"},
        {"<plist><dict><key>a</key><real>1</real>", "XML"}, // truncated
        {"<dict><key>a</key><real>1</real></dict>", "<plist>"},
        {"<plist><array><real>1</real></array></plist>", "<dict>"},
        {"<plist><dict><key>a</key></dict></plist>", "'a' has no value"},
        {"<plist><dict><key>a</key><key>b</key><real>1</real></dict></plist>", "'a' has no value"},
        {"<plist><dict><real>1</real></dict></plist>", "<key> was expected"},
        {"<plist><dict><key>a</key><real>lots</real></dict></plist>", "not a number"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(PropertyList::parse(c.xml, error)) << c.xml;
        EXPECT_NE(error.find(c.errorPart), std::string::npos) << c.xml << " gave: " << error;
    }
}

} // namespace
