// Script reading and script errors: every bad line is named with its number, exit status 1.
#include <algorithm>
#include <sstream>

#include <gtest/gtest.h>

#include "SimRun.h"
#include "app/sim/Script.h"
#include "app/sim/SimMain.h"

namespace qb::sim::test {
namespace {

// What one run gave back, together with the name its error messages should start with: "<stdin>"
// for a piped script, the path for a file.
struct HereRun {
    int status;
    std::string out, err;
    std::string name;  // how messages name the script
};

// The driver in this process, without any game hooks, reading the script from standard input.
HereRun runHere(const std::string& script, std::vector<std::string> args = {}) {
    // With empty hooks nothing stands behind commands such as boot, place or ad. They still parse,
    // but they fail when they run, which the tests below rely on.
    DriverHooks hooks;
    // args is taken by value so that the script's "-" can be added after the caller's options:
    // {"--clock", T} becomes --clock T -.
    args.push_back("-");
    const SimResult r = runSimHere(args, hooks, script);
    return {r.status, r.out, r.err, "<stdin>"};
}

// The same with the script in a file, which is checked whole before anything runs.
HereRun runHereFromFile(const std::string& script) {
    // The directory is a local, so it lasts until the run below has finished reading the script.
    // Only the path's text is handed back, for comparing with messages.
    TempDir dir;
    const std::string file = dir.write("play.txt", script);
    DriverHooks hooks;
    const SimResult r = runSimHere({file}, hooks);
    return {r.status, r.out, r.err, file};
}

// One faulty script and the message it must cause.
struct BadLine {
    std::string script;
    // Counted from 1 within script alone. The test puts one more line in front and adds 1 to this.
    int line;
    // A part of the message that must occur somewhere in it, so a row can check just the piece it
    // is about.
    std::string says;
};

TEST(DriverScript, BadLinesAreRejectedBeforeAnythingRuns) {
    // Rows often sit in pairs around one rule. "wait -1" is a number outside the range while "wait
    // soon" is no number, and "pointer down 1e300" is out of range while 1e309, too large for a
    // double, is not a number at all. Names are matched with their case, so "press hide" fails
    // where "press Hide 1" fails only for its extra number.
    const std::vector<BadLine> rows{
        {"jump", 1, "unknown command 'jump'"},
        {"\n\n# a comment\n  wait", 4, "wait: expected 1 argument (wait SECONDS), got 0"},
        {"wait 1 2", 1, "wait: expected 1 argument"},
        {"wait -1", 1, "must not be negative"},
        {"wait soon", 1, "SECONDS 'soon' is not a number"},
        {"frames 1.5", 1, "frames: N '1.5'"},
        {"frames -1", 1, "frames: N '-1'"},
        {"frames 1000000001", 1, "frames: N"},
        {"set-int K", 1, "set-int: expected 2 arguments"},
        {"set-int K 2147483648", 1, "VALUE '2147483648'"},
        {"set-int K 0x10", 1, "VALUE '0x10'"},
        {"set-string K", 1, "set-string: expected 2 arguments"},
        {"set-string", 1, "set-string: expected 2 arguments (set-string KEY VALUE), got 0"},
        {"set-string \"K", 1, "not closed"},
        {"delete \"K", 1, "not closed"},
        {"delete \"a\"b", 1, "closing quote"},
        {"delete", 1, "delete: expected 1 argument"},
        {"press", 1, "press: expected a control"},
        {"press Jump", 1, "unknown control 'Jump'"},
        {"press hide", 1, "unknown control 'hide'"},
        {"press Hide 1", 1, "control Hide takes no number"},
        {"press SetLevel", 1, "control SetLevel needs one number"},
        {"press SkinSelect two", 1, "N 'two'"},
        {"pointer", 1, "pointer: expected down, move or up"},
        {"pointer left", 1, "unknown pointer action 'left'"},
        {"pointer down 1", 1, "pointer: expected 2 arguments (pointer down X Y)"},
        {"pointer move a 1", 1, "X 'a' is not a number"},
        {"pointer down 1e300 1e300", 1, "pointer: X '1e300' is out of range (screen pixels from -1000000 to 1000000)"},
        {"pointer move 0 -1000000.5", 1, "Y '-1000000.5' is out of range"},
        {"pointer down 1e309 0", 1, "X '1e309' is not a number"},
        {"tap", 1, "tap: expected 2 arguments (tap X Y), got 0"},
        {"tap 1 2 3", 1, "got 3"},
        {"tap x 2", 1, "X 'x' is not a number"},
        {"tap 5 -2e6", 1, "tap: Y '-2e6' is out of range (screen pixels"},
        {"place player 1e7 0", 1, "place: X '1e7' is out of range (world units from -1000000 to 1000000)"},
        {"place agent:1 0 -1e300", 1, "Z '-1e300' is out of range"},
        {"pointer up 1", 1, "expected 0 arguments (pointer up)"},
        {"place player 1", 1, "place: expected 3 arguments"},
        {"place hero 1 2", 1, "unknown character 'hero'"},
        {"place agent: 1 2", 1, "unknown character 'agent:'"},
        {"place agent:-1 1 2", 1, "unknown character 'agent:-1'"},
        {"place agent:x 1 2", 1, "unknown character 'agent:x'"},
        {"place bigenemy 1 z", 1, "Z 'z' is not a number"},
        {"ad", 1, "ad: expected rewarded or appopen"},
        {"ad banner loaded", 1, "unknown ad service 'banner'"},
        {"ad rewarded", 1, "expected an event"},
        {"ad rewarded shown", 1, "unknown rewarded ad event 'shown'"},
        {"ad rewarded load-failed", 1, "expected 1 argument (ad rewarded load-failed CODE)"},
        {"ad rewarded display-failed x", 1, "CODE 'x' is neither an error's name (Unspecified, NoFill,"},
        {"ad rewarded load-failed nofill", 1, "CODE 'nofill'"},
        {"ad rewarded load-failed 204.0", 1, "CODE '204.0'"},
        {"ad rewarded loaded now", 1, "expected 0 arguments"},
        {"ad rewarded revenue 0.01 net unit", 1, "(ad rewarded revenue AMOUNT NETWORK UNIT PLACEMENT), got 3"},
        {"ad rewarded revenue lots net unit place", 1, "AMOUNT 'lots'"},
        {"ad appopen load-failed 3", 1, "unknown appopen ad event 'load-failed'"},
        {"ad appopen load-error", 1, "(ad appopen load-error MESSAGE)"},
        {"ad appopen paid USD", 1, "(ad appopen paid CURRENCY VALUE)"},
        {"ad appopen paid USD much", 1, "VALUE 'much'"},
        {"app", 1, "app: expected pause or resume"},
        {"app sleep", 1, "unknown app report 'sleep'"},
        {"app pause now", 1, "expected 0 arguments (app pause)"},
        {"clock", 1, "clock: expected advance"},
        {"clock back 5", 1, "unknown clock action 'back'"},
        {"clock advance -1", 1, "must not be negative"},
        {"clock advance 1e11", 1, "at most 10000000000"},
        {"screen 100", 1, "screen: expected 2 or 6 arguments"},
        {"screen 100 100 0 0 50", 1, "got 5"},
        {"screen 0 100", 1, "W '0'"},
        {"screen 100 1.5", 1, "H '1.5'"},
        {"screen 100 100 0 0 200 100", 1, "inside the 100 x 100 screen"},
        {"screen 100 100 0 0 0 100", 1, "non-empty rectangle"},
        {"dump now", 1, "dump: expected 0 arguments"},
        {"boot now", 1, "boot: expected 0 arguments"},
        {"screenshot", 1, "screenshot: expected 1 argument"},
    };
    for (const BadLine& row : rows) {
        SCOPED_TRACE(row.script);
        // The leading dump is a good command that would print a line if it ran. It makes the
        // empty-output check below mean something.
        const HereRun r = runHereFromFile("dump\n" + row.script + "\n");
        EXPECT_EQ(r.status, kExitScriptError);
        const std::string where = r.name + ":" + std::to_string(row.line + 1) + ": ";
        // rfind with start 0 can match only at the very beginning, so this tests for a prefix. A
        // message for some other line coming first would fail here.
        EXPECT_EQ(r.err.rfind(where, 0), 0u) << r.err;
        EXPECT_NE(r.err.find(row.says), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "") << "nothing runs when a line is bad";
    }
}

TEST(DriverScript, EveryBadLineOfAFileIsReported) {
    const HereRun r = runHereFromFile("jump\nframes 1\nwait\n# fine\nfly\n");
    EXPECT_EQ(r.status, kExitScriptError);
    // The whole error text is compared, which fixes the order of the messages and rules out
    // further ones.
    EXPECT_EQ(r.err,
              r.name + ":1: unknown command 'jump'\n" +
              r.name + ":3: wait: expected 1 argument (wait SECONDS), got 0\n" +
              r.name + ":5: unknown command 'fly'\n");
}

TEST(DriverScript, StandardInputRunsEachLineAsItComesAndStopsAtTheFirstBadOne) {
    // Unlike a file, standard input is not read ahead: the commands before the bad line have
    // already taken effect when it is met.
    const HereRun r = runHere("dump\nframes 2\ndump\njump\ndump\nfly\n");
    EXPECT_EQ(r.status, kExitScriptError);
    EXPECT_EQ(r.err, "<stdin>:4: unknown command 'jump'\n");
    // A dump is one line of JSON, so counting newlines counts dumps. The third one, after "jump",
    // must not appear, and the two getline calls below need both lines to be there.
    ASSERT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 2) << r.out;
    std::istringstream lines(r.out);
    std::string first, second;
    std::getline(lines, first);
    std::getline(lines, second);
    EXPECT_EQ(nlohmann::json::parse(first)["frame"], 0);
    // The two frames between the dumps really ran: the counter went from 0 to 2.
    EXPECT_EQ(nlohmann::json::parse(second)["frame"], 2);
}

TEST(DriverScript, ASetStringValueIsTheRestOfTheLineAsWritten) {
    // Just one space or tab separates key and value. In "Name  two  spaces  " the first space is
    // used up and the second starts the value, and the spaces at the end stay. A carriage return
    // at the end is dropped. Quotes group words only in the key; in the value they are ordinary
    // characters, so an unclosed one is accepted.
    const struct {
        const char* line;
        const char* key;
        const char* value;
    } rows[] = {
        {"set-string Name Big Al", "Name", "Big Al"},
        {"set-string Name  two  spaces  ", "Name", " two  spaces  "},
        {"set-string Name \"Big Al\"", "Name", "\"Big Al\""},
        {"set-string Name \"open", "Name", "\"open"},
        {"set-string Name # not a comment", "Name", "# not a comment"},
        {"set-string Name ", "Name", ""},
        {"set-string Name\ttabbed value\r", "Name", "tabbed value"},
        {"  set-string \"Skin Name\" say \"hi\" \\o/", "Skin Name", "say \"hi\" \\o/"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.line);
        const ScriptParse parsed = parseScript(row.line);
        // errors[0] in the message is read only when the assertion fails, and then there is an
        // entry to read.
        ASSERT_TRUE(parsed.errors.empty()) << parsed.errors[0].message;
        ASSERT_EQ(parsed.commands.size(), 1u);
        EXPECT_EQ(parsed.commands[0].op, Op::SetString);
        // The parser puts the key in name and the value in text, instead of in args as the ad
        // commands do.
        EXPECT_EQ(parsed.commands[0].name, row.key);
        EXPECT_EQ(parsed.commands[0].text, row.value);
    }
}

TEST(DriverScript, AnAdErrorCodeIsGivenByItsNameOrItsNumber) {
    // A name and its number end up as the same decimal text, so code that runs the command handles
    // one form only. NoFill, 204 and +204 all become "204", the plus sign being dropped. 12345
    // passes through as given.
    const struct {
        const char* line;
        const char* code;
    } rows[] = {
        {"ad rewarded load-failed NoFill", "204"},
        {"ad rewarded load-failed 204", "204"},
        {"ad rewarded load-failed +204", "204"},
        {"ad rewarded display-failed AdDisplayFailed", "-4205"},
        {"ad rewarded load-failed NoNetwork", "-1009"},
        {"ad rewarded load-failed FullscreenAdNotReady", "-24"},
        {"ad rewarded load-failed 12345", "12345"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.line);
        const ScriptParse parsed = parseScript(row.line);
        ASSERT_TRUE(parsed.errors.empty()) << parsed.errors[0].message;
        // Comparing the whole vector also checks that nothing but the code is stored. at(0) throws
        // if no command was parsed, where [0] would be undefined.
        EXPECT_EQ(parsed.commands.at(0).args, std::vector<std::string>{row.code});
    }
}

TEST(DriverScript, GoodLinesOfEveryCommand) {
    // There are no blank or comment lines in here, so the command at index n comes from line n +
    // 1. Keep it so when adding lines, or the indexes below will point at the wrong commands.
    const std::string script =
        "set-int LevelNumber -3\n"
        "set-string \"Skin Name\" say \"hi\" \\o/\n"
        "delete LevelNumber\n"
        "boot\n"
        "wait 0.5\n"
        "frames 0\n"
        "press Hide\n"
        "press SkinPurchase 4\n"
        "pointer down 10.5 20\n"
        "pointer move 11 -2\n"
        "pointer up\n"
        "\tplace agent:12 1.5 -2\n"
        "place bigenemy 0 0\n"
        "ad rewarded revenue 0.015 AppLovin unit-1 Default\n"
        "ad appopen load-error \"No fill\"\n"
        "ad appopen paid USD 1500\n"
        "app pause\n"
        "app resume\n"
        "clock advance 86400\n"
        "screen 1080 1920 0 60 1080 1800\r\n"
        "dump # a hash later in a line is not a comment\n";
    ScriptParse parsed = parseScript(script);
    // The last line has a word too many: everything else must have been read.
    ASSERT_EQ(parsed.errors.size(), 1u);
    EXPECT_EQ(parsed.errors[0].line, 21);
    // 21 lines less the rejected one. One fault does not throw away the commands that were read.
    ASSERT_EQ(parsed.commands.size(), 20u);
    const auto& c = parsed.commands;
    EXPECT_EQ(c[0].integer, -3);
    EXPECT_EQ(c[1].name, "Skin Name");
    EXPECT_EQ(c[1].text, "say \"hi\" \\o/");
    // 0.5 has an exact binary form, so comparing with == is sound.
    EXPECT_EQ(c[4].seconds, 0.5);
    // "No number given" is an empty optional and not some special number.
    EXPECT_FALSE(c[6].arg.has_value());
    // An optional equals a plain value only if it holds one, so this also checks that arg is set.
    EXPECT_EQ(c[7].arg, 4);
    EXPECT_EQ(c[9].numbers, (std::vector<double>{11, -2}));
    EXPECT_EQ(c[11].op, Op::Place);
    EXPECT_EQ(c[11].name, "agent:12");
    EXPECT_EQ(c[11].line, 12);
    EXPECT_EQ(c[13].name, "revenue");
    // The amount is checked while parsing but kept as the text "0.015".
    EXPECT_EQ(c[13].args, (std::vector<std::string>{"0.015", "AppLovin", "unit-1", "Default"}));
    // Here the quotes only group the two words and are removed, unlike in a set-string value.
    EXPECT_EQ(c[14].args, (std::vector<std::string>{"No fill"}));
    EXPECT_EQ(c[19].op, Op::Screen);
    // The size comes first, then the four numbers of the rectangle inside it. This line ended in
    // "\r\n", and the carriage return did not spoil the last number.
    EXPECT_EQ(c[19].numbers, (std::vector<double>{1080, 1920, 0, 60, 1080, 1800}));
}

// A script whose lines all parse but where one cannot be carried out in the state the run has
// reached.
struct FailingCommand {
    std::string script;
    // The line of the command at fault, which for a press may be earlier than the line being run
    // when the fault shows.
    int line;
    std::string says;
    int dumpsBefore;  // dumps printed before the failure
};

TEST(DriverScript, CommandsThatCannotRunStopTheScriptAtTheirLine) {
    const std::vector<FailingCommand> rows{
        {"boot", 1, "boot: no boot handler is registered", 0},
        {"frames 1\nplace player 1 2", 2, "place player: no place handler is registered", 0},
        {"ad rewarded loaded", 1, "ad rewarded loaded: no rewarded ad service is registered", 0},
        {"ad appopen presented", 1, "ad appopen presented: no app-open ad service is registered", 0},
        {"app resume", 1, "app resume: the app is not in the background", 0},
        {"app pause\ndump\napp pause", 3, "app pause: the app is already in the background", 1},
        {"app pause\napp resume\napp resume", 3, "not in the background", 0},
        {"pointer up", 1, "pointer up: the pointer is not down", 0},
        {"pointer down 1 1\nframes 1\npointer down 2 2", 3, "already down", 0},
        {"screenshot shot.png", 1, "screenshot needs a display", 0},
        {"press Hide\ndump\nwait 1\ndump", 1, "press Hide: no control 'Hide' exists (frame 1)", 1},
        {"frames 5\n\npress SetLevel 3\nframes 2", 3, "press SetLevel 3: no control 'SetLevel' bound to 3 or taking a number exists (frame 6)", 0},
        {"dump\nwait 1e9", 2, "more than 1000000000 frames", 1},
        {"pointer down 1 1\ntap 2 2", 2, "tap: the pointer is down (pointer up first)", 0},
        {"tap 1 1\ntap 2 2", 2, "tap: a tap is already waiting for the next frame", 0},
        {"tap 1 1\npointer down 2 2", 2, "pointer down: a tap is waiting for the next frame", 0},
        {"tap 1 1\nframes 1\npointer up", 3, "pointer up: the pointer is not down", 0},
    };
    for (const FailingCommand& row : rows) {
        SCOPED_TRACE(row.script);
        // The added dump would print one more line if the script went on after its error, which
        // the dumpsBefore check would catch. It follows the row's script, so the row's line
        // numbers stay as they are.
        const HereRun r = runHere(row.script + "\ndump\n");
        EXPECT_EQ(r.status, kExitScriptError);
        EXPECT_EQ(r.err.rfind("<stdin>:" + std::to_string(row.line) + ": ", 0), 0u) << r.err;
        // A single newline means a single message: the failure is not reported twice.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_NE(r.err.find(row.says), std::string::npos) << r.err;
        EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), row.dumpsBefore) << "the script stops at the error";
    }
}

TEST(DriverScript, TheClockIsNotAdvancedPastTheLastYearAReminderKeeps) {
    const HereRun near = runHere("clock advance 59\ndump\nclock advance 1\ndump\n", {"--clock", "9998-12-31T23:59:00"});
    EXPECT_EQ(near.status, kExitScriptError);
    EXPECT_EQ(near.err, "<stdin>:3: clock advance: the wall clock would pass 9998-12-31T23:59:59 (reminders are kept "
                        "with four-digit years)\n");
    EXPECT_EQ(std::count(near.out.begin(), near.out.end(), '\n'), 1);
    const HereRun far = runHere("clock advance 86400\nclock advance 10000000000\n", {"--clock", "9700-03-01T09:30:00"});
    EXPECT_EQ(far.status, kExitScriptError);
    EXPECT_EQ(far.err.rfind("<stdin>:2: clock advance: the wall clock would pass", 0), 0u) << far.err;
}

TEST(DriverScript, TheProgramNamesTheScriptFileAndExitsWith1) {
    TempDir dir;
    const std::string script = dir.write("script.txt", "frames 1\n\n\n\n\n\n\n\n\n\n\njump\n");
    const SimResult r = runSimBinary({script});
    // The literal 1 is deliberate: the tests above use the constant, and this one pins the value
    // that a shell sees.
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, script + ":12: unknown command 'jump'\n");
    const SimResult unknownControl = runSimBinary({"-"}, "press Jump\n");
    EXPECT_EQ(unknownControl.status, 1);
    EXPECT_EQ(unknownControl.err.rfind("<stdin>:1: press: unknown control 'Jump'", 0), 0u) << unknownControl.err;
}

}  // namespace
}  // namespace qb::sim::test
