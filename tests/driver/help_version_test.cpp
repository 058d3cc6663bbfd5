// Every program answers --help with its usage and --version with its name and version, and
// runs nothing else; the driver also refuses to mix a replay with a script.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

// How a command ended and all that it printed.
struct Outcome {
    // Stays -1 when the command could not be started, which no expected status equals.
    int status = -1;
    std::string out;
};

Outcome run(const std::string& command) {
    Outcome r;
    // popen hands the text to a shell, so the redirection works and both output streams arrive in
    // one string. It also means that spaces in a command split it into words.
    FILE* p = popen((command + " 2>&1").c_str(), "r");
    char buf[4096];
    // The loop ends when fread returns 0 at the end of the output. Everything is read before
    // pclose waits, because a child that fills the pipe would otherwise block.
    size_t n = 0;
    while (p && (n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
    // pclose returns a wait status, not the exit code. WEXITSTATUS takes the code out of it.
    r.status = p ? WEXITSTATUS(pclose(p)) : -1;
    return r;
}

TEST(HelpAndVersion, EveryProgramAnswersBoth) {
    // The other programs are looked for relative to the driver's own path, so the test follows the
    // build directory wherever it is.
    const std::filesystem::path built = std::filesystem::path(QB_SIM_PATH).parent_path();
    const struct {
        std::filesystem::path program;
        const char* usage;
    } rows[] = {
        {built / "quorbel-sim", "usage: quorbel-sim"},
        {built / "quorbel", "usage: quorbel [--data DIR]"},
        {built / "quorbel-demo", "usage: quorbel-demo"},
        {built / "bench" / "match_bench", "usage: match_bench"},
        {built / "bench" / "nav_bench", "usage: nav_bench"},
        {built / "bench" / "render_bench", "usage: render_bench"},
    };
    for (const auto& r : rows) {
        if (!std::filesystem::exists(r.program)) continue;   // benchmarks are built only on request
        const std::string name = r.program.filename().string();
        const Outcome help = run(r.program.string() + " --help");
        EXPECT_EQ(help.status, 0) << name;
        // The output must begin with the usage; what follows it is left open.
        EXPECT_EQ(help.out.rfind(r.usage, 0), 0u) << help.out;
        const Outcome version = run(r.program.string() + " --version");
        EXPECT_EQ(version.status, 0) << name;
        // The neighbouring literals and macros join into one string while compiling. The whole
        // output is compared, so a log line or a warning on either stream would fail the test.
        EXPECT_EQ(version.out, name + " (" QB_PRODUCT_NAME ") " QB_VERSION "\n");
    }
}

TEST(HelpAndVersion, AReplayIsPlayedAloneWithoutScriptOrSeed) {
    // The test creates neither file. Getting the complaint about mixing, and not one about reading
    // the recording, shows that the options are checked first.
    const Outcome both = run(std::string(QB_SIM_PATH) + " --replay x.qbreplay play.txt");
    // Status 2 marks a command line that cannot be used, apart from the 1 of a script error.
    EXPECT_EQ(both.status, 2);
    EXPECT_NE(both.out.find("--replay plays a recording, not a script ('play.txt')"), std::string::npos) << both.out;
    // The seed comes before --replay here, so the clash is found whichever option is read first.
    const Outcome seeded = run(std::string(QB_SIM_PATH) + " --seed 3 --replay x.qbreplay");
    EXPECT_EQ(seeded.status, 2);
    EXPECT_NE(seeded.out.find("--seed cannot be given with --replay (the recording has its own)"), std::string::npos)
        << seeded.out;
    const Outcome missing = run(std::string(QB_SIM_PATH) + " --replay /nonexistent/x.qbreplay");
    EXPECT_EQ(missing.status, 2);
    // Compared as a whole: one message with the program's name and the path, and nothing played.
    EXPECT_EQ(missing.out, "quorbel-sim: replay '/nonexistent/x.qbreplay': cannot be read\n");
}

}  // namespace
