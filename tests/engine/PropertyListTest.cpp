/*
 * Tests the property list reader and writer in both directions: XML text to Value trees, Value
 * trees to XML, and the file functions built on them. Malformed text must give a null Value with a
 * single log line, which the tests count through a LogCapture. The writer is checked mainly by
 * parsing its output and comparing it with the original tree, so a change to either side can make
 * those tests fail.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/base/PropertyList.h"
#include "engine/platform/FileUtils.h"
#include "tests/kit/LogCapture.h"
#include "tests/kit/TempDir.h"

using eng::PropertyList;
using eng::Value;
using eng::ValueMap;
using eng::ValueVector;

namespace {

// The body goes in unescaped, so callers can pass broken markup on purpose.
std::string plist(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n" + body + "\n</plist>\n";
}

// Depth counts the arrays only, not the plist element around them; the innermost array is empty.
std::string nested(int depth) {
    std::string s;
    for (int i = 0; i < depth; ++i) s += "<array>";
    for (int i = 0; i < depth; ++i) s += "</array>";
    return plist(s);
}

}  // namespace

TEST(PropertyList, ReadsEveryElementType) {
    // In a raw string the \n in the ja entry stays a backslash and an n, so the reader sees two
    // characters and must keep both.
    Value v = PropertyList::parse(plist(R"(<dict>
        <key>s</key><string>text &amp; more</string>
        <key>space</key><string>  </string>
        <key>empty</key><string/>
        <key>ja</key><string>勇者「こんにちは！」\n★</string>
        <key>i</key><integer> -42 </integer>
        <key>big</key><integer>9999999999</integer>
        <key>r</key><real>0.25</real>
        <key>e</key><real>1e3</real>
        <key>t</key><true/>
        <key>f</key><false/>
        <key>d</key><date>2026-12-27T13:00:00Z</date>
        <key>bytes</key><data>
            AAEC
            /w==
        </data>
        <key>list</key><array><integer>1</integer><dict/><array/></array>
    </dict>)"));
    ASSERT_EQ(v.getType(), Value::Type::Map);
    const auto& m = v.asValueMap();
    EXPECT_EQ(m.at("s"), Value("text & more"));
    // A string made only of spaces is content and is kept, whereas the spaces around the integer
    // -42 are ignored.
    EXPECT_EQ(m.at("space"), Value("  "));
    EXPECT_EQ(m.at("empty"), Value(""));
    EXPECT_EQ(m.at("ja").asString(), "勇者「こんにちは！」\\n★");  // the escape is the reader's caller's job
    EXPECT_EQ(m.at("i"), Value(-42));
    // 9999999999 is beyond the 32-bit range, so it comes back as a double instead of wrapping or
    // failing.
    EXPECT_EQ(m.at("big"), Value(9999999999.0));
    EXPECT_EQ(m.at("r"), Value(0.25));
    EXPECT_EQ(m.at("e"), Value(1000.0));
    EXPECT_EQ(m.at("t"), Value(true));
    EXPECT_EQ(m.at("f"), Value(false));
    // Dates are not parsed; the text comes back as a plain string.
    EXPECT_EQ(m.at("d"), Value("2026-12-27T13:00:00Z"));
    // The line break and indentation inside the data element are skipped. The length is given
    // because the first byte is NUL, which would otherwise end the string at once.
    EXPECT_EQ(m.at("bytes"), Value(std::string("\x00\x01\x02\xff", 4)));
    EXPECT_EQ(m.at("list"), Value(ValueVector{Value(1), Value(ValueMap{}), Value(ValueVector{})}));
}

TEST(PropertyList, MalformedInputGivesNullAndOneLogLine) {
    // Most cases break one XML or plist rule each. The two depth cases sit on either side of a
    // practical limit: one is a single level over the bound, the other is so deep that a reader
    // recursing without a bound could run out of stack.
    const std::pair<const char*, std::string> cases[] = {
        {"empty text", ""},
        {"not XML", "hello"},
        {"unclosed element", plist("<dict><key>a</key><string>x</dict>")},
        {"key without value", plist("<dict><key>a</key></dict>")},
        {"value without key", plist("<dict><string>x</string></dict>")},
        {"unknown element", plist("<array><thing/></array>")},
        {"bad integer", plist("<integer>12abc</integer>")},
        {"empty integer", plist("<integer></integer>")},
        {"bad real", plist("<real>one</real>")},
        {"bad data", plist("<data>AB=C</data>")},
        {"empty plist", plist("")},
        {"one level too deep", nested(PropertyList::kMaxDepth + 1)},
        {"far too deep", nested(100000)},
        // Not well-formed XML, which pugixml alone would pass on.
        {"invalid UTF-8", plist("<string>a\xff b</string>")},
        {"overlong UTF-8", plist("<string>\xc0\xaf</string>")},
        {"UTF-8 surrogate", plist("<string>\xed\xa0\x80</string>")},
        {"cut UTF-8", plist("<string>\xe3\x81</string>")},
        {"control character", plist("<string>a\x01b</string>")},
        {"undefined entity", plist("<string>&foo;</string>")},
        {"internal entity", "<!DOCTYPE plist [<!ENTITY e \"x\">]>" + plist("<string>&e;</string>")},
        {"internal subset", "<!DOCTYPE plist [<!ELEMENT plist ANY>]>" + plist("<string>a</string>")},
        {"stray ampersand", plist("<string>salt & pepper</string>")},
        {"reference to NUL", plist("<string>a&#0;b</string>")},
        {"reference to a surrogate", plist("<string>&#xD800;</string>")},
        {"reference past Unicode", plist("<string>&#x110000;</string>")},
        {"bad entity in a skipped place", plist("<array/>") + "<!-- -->" + "<x>&bad;</x>"},
        {"entity error in a comment's neighbour", plist("<dict>&bad;<key>a</key><string/></dict>")},
        {"two root elements", plist("<array/>") + "<plist/>"},
        {"text outside the root", "junk" + plist("<array/>")},
        {"]]> in text", plist("<string>a]]>b</string>")},
        {"attribute given twice", "<plist version=\"1.0\" version=\"1.0\"><array/></plist>"},
        {"< in an attribute", "<plist version=\"<\"><array/></plist>"},
        {"-- in a comment", plist("<array><!-- a -- b --></array>")},
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        // A new capture for each case, so the count below covers this parse alone.
        kit::LogCapture logs;
        Value v = PropertyList::parse(text);
        EXPECT_TRUE(v.isNull());
        // One line exactly: a failure must neither pass silently nor be reported again by the
        // callers it travels through.
        EXPECT_EQ(logs.count(), 1u);
    }
}

TEST(PropertyList, ReferencesAndSectionsXmlDefines) {
    kit::LogCapture logs;
    // A byte order mark and a DOCTYPE that only names an external DTD are accepted; a DOCTYPE with
    // an internal subset is refused in the test above.
    Value v = PropertyList::parse(
        "\xef\xbb\xbf<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">" +
        plist(R"(<array>
        <string>&#x41;&#12354;&lt;&gt;&amp;&quot;&apos;&#13;</string>
        <string><![CDATA[a & b <c>]]></string>
        <!-- a comment -->
    </array>)"));
    // The references become A, あ and a real carriage return, and the CDATA text keeps its & and
    // <c> as they are. The comment adds no entry, so the array has two.
    EXPECT_EQ(v, Value(ValueVector{Value("Aあ<>&\"'\r"), Value("a & b <c>")}));
    EXPECT_EQ(logs.count(), 0u);
}

TEST(PropertyList, StringsThatAreNoXmlTextAreWrittenAsDataAndReadBack) {
    // The first value holds an invalid UTF-8 byte and a NUL, with its length given so the NUL does
    // not cut it short. The second is valid UTF-8, but XML 1.0 allows no such control character
    // even as a reference.
    const ValueMap values{{"bytes", Value(std::string("a\xff\x01\0b", 5))}, {"bell", Value("\x07")}};
    const std::string xml = PropertyList::toXml(Value(values));
    EXPECT_NE(xml.find("<data>"), std::string::npos);
    // A data element reads back as an ordinary string Value, so the round trip compares equal
    // although the element differs from a normal string.
    EXPECT_EQ(PropertyList::parse(xml), Value(values));
}

TEST(PropertyList, AcceptsNestingUpToTheBound) {
    kit::LogCapture logs;
    // The bound is inclusive: kMaxDepth levels pass, and one more is refused in the malformed
    // cases.
    Value v = PropertyList::parse(nested(PropertyList::kMaxDepth));
    EXPECT_EQ(v.getType(), Value::Type::Vector);
    EXPECT_EQ(logs.count(), 0u);
}

TEST(PropertyList, FilesByResourcePathAndMissingFiles) {
    kit::TempDir dir;
    auto* files = eng::FileUtils::getInstance();
    // The search path lets the reader find "plist/t.plist" by its short name; the map below is
    // read by full path, so both forms must work.
    files->setSearchPaths({dir.path()});
    files->setWritablePath(dir.path() + "w");
    ASSERT_TRUE(
        files->writeStringToFile(plist("<array><string>a</string></array>"), dir.path() + "plist/t.plist"));
    ASSERT_TRUE(files->writeStringToFile(plist("<dict><key>k</key><integer>3</integer></dict>"),
                                         dir.path() + "plist/m.plist"));

    kit::LogCapture logs;
    EXPECT_EQ(PropertyList::readVectorFromFile("plist/t.plist"), ValueVector{Value("a")});
    EXPECT_EQ(PropertyList::readMapFromFile(dir.path() + "plist/m.plist").at("k").asInt(), 3);
    EXPECT_EQ(logs.count(), 0u);

    struct Miss {
        const char* name;
        bool wantMap;
    };
    // The last two cases name files that exist but have the other root type: t.plist holds an
    // array and m.plist a dict. They must act like a missing file, with an empty result and one
    // log line.
    for (auto [name, wantMap] : {Miss{"plist/none.plist", true}, Miss{"plist/none.plist", false},
                                 Miss{"plist/t.plist", true}, Miss{"plist/m.plist", false}}) {
        SCOPED_TRACE(name);
        // The capture is shared by the whole test, so it is emptied to count each case separately.
        logs.clear();
        size_t n = wantMap ? PropertyList::readMapFromFile(name).size()
                           : PropertyList::readVectorFromFile(name).size();
        EXPECT_EQ(n, 0u);
        EXPECT_EQ(logs.count(), 1u);
    }
}

TEST(PropertyList, WriterOutputReadsBackEqual) {
    // The values are ones a writer can easily damage. XML turns a raw carriage return into a
    // newline, so cr survives only if written as a reference; ]]> may not stand in text; tenth
    // must be written with enough digits to give back the same double.
    ValueMap page{{"text", Value("「行くぞ！」\n…※・♪")},
                  {"markup", Value("<a href=\"x\">&amp;</a> ]]>")},
                  {"cr", Value("a\r\nb\rc")},
                  {"blank", Value(" \t ")},
                  {"empty", Value("")},
                  {"color_r", Value(255)},
                  {"min", Value(INT32_MIN)},
                  {"tenth", Value(0.1)},
                  {"huge", Value(1e300)},
                  {"yes", Value(true)},
                  {"no", Value(false)},
                  {"none", Value(ValueMap{})},
                  {"nothing", Value(ValueVector{})}};
    Value original(
        ValueMap{{"scenario", Value(ValueVector{Value(page), Value(page)})}, {"title", Value("序章")}});

    std::string xml = PropertyList::toXml(original);
    // Searching backwards from position 0 can match only at the start, so this is a prefix check.
    EXPECT_EQ(xml.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n", 0), 0u);
    EXPECT_NE(xml.find("<plist version=\"1.0\">"), std::string::npos);
    EXPECT_EQ(PropertyList::parse(xml), original);

    kit::TempDir dir;
    eng::FileUtils::getInstance()->setWritablePath(dir.path());
    // The name is taken relative to the writable path, and the story folder is not made
    // beforehand, so the write has to create it.
    ASSERT_TRUE(PropertyList::writeFile(original, "story/out.plist"));
    EXPECT_EQ(PropertyList::readFile(dir.path() + "story/out.plist"), original);
}
