/*
 * Drives the settings store through its public calls and checks it against a real settings.json in
 * a temporary directory. Values travel from a set into memory, from memory to disk on flush, and
 * back again when the first access after reloadForTests reads the file. The store is one instance
 * shared by the whole process, so the fixture points it at a new directory and makes it forget its
 * state around each test. Beyond the plain round trip, the tests cover conversion between kinds,
 * the write observer, damaged files, a flush that fails and use from several threads.
 */
#include "platform/settings/UserSettings.h"

#include "platform/files/FileUtils.h"
#include "tests/platform/files/FileSizeLimit.h"
#include "tests/platform/files/LogCapture.h"
#include "tests/platform/files/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using testing_support::FileSizeLimit;
using testing_support::LogCapture;
using testing_support::TempDir;

class UserSettingsTest : public ::testing::Test {
protected:
    // The directory is switched before the reload, so the first access afterwards looks for
    // settings.json in the temporary directory and not in the one used before.
    void SetUp() override {
        ASSERT_FALSE(tmp.path().empty());
        savedWritable = eng::FileUtils::instance().writableDirectory();
        eng::FileUtils::instance().setWritableDirectory(tmp.path());
        settings.reloadForTests();
    }
    // The observer goes first because its lambda holds references to locals of a test body that
    // has already ended. The reload comes before the directory is restored, so unflushed test
    // values are dropped while the store still points at the temporary directory.
    void TearDown() override {
        settings.setWriteObserver(nullptr);
        settings.reloadForTests();
        eng::FileUtils::instance().setWritableDirectory(savedWritable);
    }

    // With exceptions turned off, a parse failure gives a discarded value instead of throwing.
    // Such a value is not an object, so check is_object() before indexing it.
    nlohmann::json fileJson() const { return nlohmann::json::parse(tmp.read("settings.json"), nullptr, false); }

    eng::UserSettings& settings = eng::UserSettings::instance();
    TempDir tmp;
    std::string savedWritable;
};

TEST_F(UserSettingsTest, AbsentKeysGiveTheDefaultsAndFirstLaunchIsQuiet) {
    LogCapture log;
    EXPECT_FALSE(settings.getBool("Level_2_Status"));
    EXPECT_TRUE(settings.getBool("Level_2_Status", true));
    EXPECT_EQ(settings.getInt("MyMultiLanguageID"), 0);
    EXPECT_EQ(settings.getInt("MyMultiLanguageID", 7), 7);
    EXPECT_EQ(settings.getFloat("volume"), 0.0f);
    EXPECT_EQ(settings.getFloat("volume", 0.3f), 0.3f);
    EXPECT_EQ(settings.getString("name"), "");
    EXPECT_EQ(settings.getString("name", "x"), "x");
    // Still false after the two reads above: handing out a default does not store it under the
    // key.
    EXPECT_FALSE(settings.hasKey("name"));
    EXPECT_EQ(settings.filePath(), tmp.file("settings.json"));
    EXPECT_TRUE(settings.flush());
    EXPECT_FALSE(std::filesystem::exists(tmp.file("settings.json"))); // nothing to store yet
    EXPECT_EQ(log.errors(), 0u);
}

TEST_F(UserSettingsTest, FlushedValuesSurviveAReload) {
    settings.setBool("IsLocalAppLanguage", true);
    settings.setInt("MyMultiLanguageID", 4);
    settings.setFloat("volume", 0.3f);
    settings.setString("name", "Mia \"the\" baker");
    settings.setBool("isAdColonyAdAvailable", true);
    // The second set replaces the first, so the file must hold false. The read after the reload
    // passes true as default, which tells a stored false from a missing key.
    settings.setBool("isAdColonyAdAvailable", false);
    ASSERT_TRUE(settings.flush());

    nlohmann::json stored = fileJson();
    ASSERT_TRUE(stored.is_object());
    EXPECT_EQ(stored["MyMultiLanguageID"], 4);
    EXPECT_EQ(stored["isAdColonyAdAvailable"], false);

    settings.reloadForTests();
    EXPECT_TRUE(settings.getBool("IsLocalAppLanguage"));
    EXPECT_EQ(settings.getInt("MyMultiLanguageID"), 4);
    // An exact comparison on purpose: the number written to the file has to convert back to the
    // very same float.
    EXPECT_EQ(settings.getFloat("volume"), 0.3f);
    EXPECT_EQ(settings.getString("name"), "Mia \"the\" baker");
    EXPECT_FALSE(settings.getBool("isAdColonyAdAvailable", true));

    // A set that is never flushed does not reach the disk.
    settings.setInt("MyMultiLanguageID", 9);
    // The reload throws away the 9 that exists only in memory, and the next read takes the flushed
    // 4 from the file.
    settings.reloadForTests();
    EXPECT_EQ(settings.getInt("MyMultiLanguageID"), 4);
}

TEST_F(UserSettingsTest, ValuesReadSensiblyAsOtherKinds) {
    // Hand-written file: kinds the game did not necessarily write itself.
    tmp.write("settings.json", R"({
        "one": 1, "zero": 0, "real": 2.7, "neg": -2.7, "yes": true, "no": false,
        "t": "true", "f": "FALSE", "s12": "12", "s25": "2.5", "word": "abc",
        "huge": 1e30, "big": 99999999999, "nil": null, "list": [1, 2]
    })");
    settings.reloadForTests();

    struct BoolCase { const char* key; bool def; bool want; };
    // For keys that convert, the default is the opposite of the wanted result, so falling back to
    // it would fail the case. Non-zero numbers count as true, "FALSE" shows that case is ignored,
    // and "12" is true as a number. A word with no meaning as a bool and a null both give the
    // default; "word" is tried with both defaults to show that.
    for (auto c : std::vector<BoolCase>{{"one", false, true}, {"zero", true, false}, {"real", false, true},
                                        {"t", false, true}, {"f", true, false}, {"s12", false, true},
                                        {"word", true, true}, {"word", false, false}, {"nil", true, true}}) {
        EXPECT_EQ(settings.getBool(c.key, c.def), c.want) << c.key;
    }

    struct IntCase { const char* key; int want; };
    // Fractions are cut towards zero, so 2.7 gives 2 and -2.7 gives -2, and the text "2.5" gives
    // 2. Numbers too large for an int stop at 2147483647 instead of wrapping. The default is -1,
    // which keeps the 0 read from "no" apart from the fallback that "word" and "list" get.
    for (auto c : std::vector<IntCase>{{"yes", 1}, {"no", 0}, {"real", 2}, {"neg", -2}, {"s12", 12}, {"s25", 2},
                                       {"word", -1}, {"huge", 2147483647}, {"big", 2147483647}, {"list", -1}}) {
        EXPECT_EQ(settings.getInt(c.key, -1), c.want) << c.key;
    }

    EXPECT_EQ(settings.getFloat("one"), 1.0f);
    EXPECT_EQ(settings.getFloat("yes"), 1.0f);
    EXPECT_EQ(settings.getFloat("s25"), 2.5f);
    EXPECT_EQ(settings.getFloat("word", -1.0f), -1.0f);

    EXPECT_EQ(settings.getString("one"), "1");
    EXPECT_EQ(settings.getString("yes"), "true");
    // The number comes back in its short form, not padded with further decimals.
    EXPECT_EQ(settings.getString("real"), "2.7");
    EXPECT_EQ(settings.getString("nil", "d"), "d");

    // Values the game has no use for are kept when it writes the file again.
    settings.setInt("MyMultiLanguageID", 2);
    ASSERT_TRUE(settings.flush());
    EXPECT_EQ(fileJson()["list"], nlohmann::json({1, 2}));
    EXPECT_TRUE(fileJson()["nil"].is_null());
}

TEST_F(UserSettingsTest, ObserverSeesEverySetWithItsValueAsText) {
    std::vector<std::pair<std::string, std::string>> seen;
    // The observer runs once the value is stored, which is why hasKey already finds the key here.
    // It is called within the set, so the list is complete as soon as the sets return.
    settings.setWriteObserver([&](const std::string& key, const std::string& value) {
        // Reading back from inside the observer must not deadlock.
        EXPECT_TRUE(settings.hasKey(key));
        seen.emplace_back(key, value);
    });
    settings.setBool("IsLocalAppLanguage", true);
    settings.setInt("MyMultiLanguageID", 3);
    // Setting a value that is already there is reported again; the expected list holds this pair
    // twice.
    settings.setInt("MyMultiLanguageID", 3);
    settings.setFloat("volume", 0.3f);
    settings.setString("name", "Leo");
    // The float is reported as "0.3", not as the longer digits that 0.3f would show once widened
    // to double.
    EXPECT_EQ(seen, (std::vector<std::pair<std::string, std::string>>{{"IsLocalAppLanguage", "true"},
                                                                      {"MyMultiLanguageID", "3"},
                                                                      {"MyMultiLanguageID", "3"},
                                                                      {"volume", "0.3"},
                                                                      {"name", "Leo"}}));
}

TEST_F(UserSettingsTest, CorruptFileIsLoggedReadAsEmptyAndKeptAside) {
    // "[true, 1]" and "42" are valid JSON but not objects, so parsing alone is not enough to
    // accept a file. The string with a NUL inside needs its length of 10 spelled out, or it would
    // end at that byte.
    const std::vector<std::string> corrupt = {
        "", "{\"Level_2_Status\": tru", "[true, 1]", "42", std::string("\xff\xfe\0garbage", 10),
        "{\"name\": \"\xc3\x28\"}", // not UTF-8
    };
    for (size_t i = 0; i < corrupt.size(); ++i) {
        SCOPED_TRACE("case " + std::to_string(i));
        tmp.write("settings.json", corrupt[i]);
        settings.reloadForTests();
        // Capturing starts after the reload and still sees the message, because the file is read
        // by the first get and not by reloadForTests. The second get must not log it again, hence
        // the count of 1 below.
        LogCapture log;
        EXPECT_FALSE(settings.getBool("Level_2_Status"));
        EXPECT_EQ(settings.getInt("MyMultiLanguageID", 5), 5);

        // The suffix counts upwards from 1 past the copies already kept: case 0 ends up in
        // corrupt-1, case 3 in corrupt-4.
        const std::string aside = "settings.json.corrupt-" + std::to_string(i + 1);
        EXPECT_EQ(log.count(aside), 1u);
        EXPECT_TRUE(std::filesystem::is_regular_file(tmp.file(aside)));
        EXPECT_EQ(tmp.read(aside), corrupt[i]);
        // The damaged file is moved, not copied, so the flush below starts without one.
        EXPECT_FALSE(std::filesystem::exists(tmp.file("settings.json")));
        // Setting a new file aside must not overwrite the copies from earlier rounds.
        for (size_t k = 0; k < i; ++k) {
            EXPECT_EQ(tmp.read("settings.json.corrupt-" + std::to_string(k + 1)), corrupt[k]);
        }

        // Life goes on with a fresh file beside the kept one.
        settings.setBool("Level_2_Status", true);
        ASSERT_TRUE(settings.flush());
        settings.reloadForTests();
        EXPECT_TRUE(settings.getBool("Level_2_Status"));
    }
}

TEST_F(UserSettingsTest, FailedFlushLeavesTheOldFileWholeAndRetriesLater) {
    settings.setBool("Level_2_Status", true);
    ASSERT_TRUE(settings.flush());
    const std::string before = tmp.read("settings.json");

    settings.setBool("Level_3_Status", true);
    {
        LogCapture log;
        // The limit lasts only for this block. Once it is gone, the same flush can succeed without
        // another set.
        FileSizeLimit diskFull(8);
        EXPECT_FALSE(settings.flush());
        EXPECT_EQ(log.count("settings not saved"), 1u);
    }
    EXPECT_EQ(tmp.read("settings.json"), before);
    // No half-written or temporary file may stay behind after the failure.
    EXPECT_EQ(tmp.entries(), std::vector<std::string>{"settings.json"});

    // Nothing changed since, yet the pending change still gets written.
    EXPECT_TRUE(settings.flush());
    settings.reloadForTests();
    EXPECT_TRUE(settings.getBool("Level_2_Status"));
    EXPECT_TRUE(settings.getBool("Level_3_Status"));
}

TEST_F(UserSettingsTest, ConcurrentSetsGetsAndFlushesLoseNothing) {
    constexpr int kThreads = 8;
    constexpr int kRounds = 300;
    // Both counters are atomic because the worker threads raise them at the same time, the first
    // one through the observer.
    std::atomic<int> observed{0};
    std::atomic<int> wrongReads{0};
    settings.setWriteObserver([&](const std::string&, const std::string&) { observed.fetch_add(1); });

    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            // Each thread writes only its own two keys. That is what makes the read after setInt
            // predictable: no other thread can have changed the value in between.
            const std::string mine = "Level_" + std::to_string(t) + "_Status";
            const std::string text = "text_" + std::to_string(t);
            for (int n = 0; n < kRounds; ++n) {
                settings.setInt(mine, n);
                settings.setString(text, std::to_string(n));
                if (settings.getInt(mine, -1) != n) wrongReads.fetch_add(1);
                // Reads a key that the neighbouring thread is writing. The result can be any
                // round's value, so it is not checked; the call is there to overlap with the
                // writes.
                settings.getBool("Level_" + std::to_string((t + 1) % kThreads) + "_Status");
                // True for n = 0, 50, 100, 150, 200 and 250, so each thread flushes six times amid
                // the sets. A failed flush is counted along with the wrong reads.
                if (n % 50 == 0 && !settings.flush()) wrongReads.fetch_add(1);
            }
        });
    }
    for (auto& th : threads) th.join();

    EXPECT_EQ(wrongReads.load(), 0);
    // 8 threads x 300 rounds x 2 sets = 4800 calls. The joins above make sure that none is still
    // on its way.
    EXPECT_EQ(observed.load(), kThreads * kRounds * 2);
    ASSERT_TRUE(settings.flush());
    settings.reloadForTests();
    for (int t = 0; t < kThreads; ++t) {
        // The last round writes n = 299, and this must be what reaches the disk whatever order the
        // flushes ran in.
        EXPECT_EQ(settings.getInt("Level_" + std::to_string(t) + "_Status"), kRounds - 1);
        EXPECT_EQ(settings.getString("text_" + std::to_string(t)), std::to_string(kRounds - 1));
    }
}

} // namespace
