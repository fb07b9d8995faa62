#pragma once
// The runner's script: one command a line, coordinates in design units with
// the origin at the bottom left, `#` (at the start of a line or after a blank)
// starting a comment. The whole file is checked before anything runs, so a
// typo on line 40 fails at once instead of after 39 lines of play.
//
//     wait S                  step S game seconds of frames
//     tap X Y                 finger 0 down, one frame, up
//     down ID X Y             finger ID down
//     move ID X Y             finger ID moved (the move carries every finger down)
//     up ID X Y               finger ID lifted
//     cancel ID X Y           finger ID's touch cancelled by the system
//     drag X1 Y1 X2 Y2 S      finger 0 down, moved every frame for S seconds, up
//     back                    the back key
//     background              the app goes to the background
//     foreground              and comes back
//     type TEXT               TEXT typed into the open edit box
//     done                    the keyboard's done key
//     shot NAME               the frame saved as NAME.png in the shots directory
//     dump                    the scene graph written into the trace
//     host METHOD [ARG]       a host-to-library call: ScaleMyView ARG,
//                             isAdColonyAdAvailable, AdColonyVideoShown
//     expect ...              a claim about what the game did (see Expectation.h);
//                             consecutive expect lines form one group
//     mark NAME               does nothing; `--until NAME` plays the script up to it
//     contextlost             the GL context is lost: in the background it is
//                             made again at `foreground`, in front at once
//     seed N                  the game's random draws seeded with N from here
#include "tools/runner/Expectation.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace runner {

struct ScriptCommand {
    enum class Kind {
        Wait, Tap, Down, Move, Up, Drag, Back, Background, Foreground, Type, Done, Shot, Dump, Host,
        Expect, Mark, Cancel, ContextLost, Seed,
    };

    Kind kind = Kind::Wait;
    int line = 0;
    int id = 0;          // down / move / up / cancel
    double x = 0, y = 0; // tap, down, move, up, cancel; drag's start
    double x2 = 0, y2 = 0; // drag's end
    double seconds = 0;  // wait, drag
    std::string text;    // type: the text; shot, mark: the name; host: the method
    std::string arg;     // host: the argument
    uint64_t seed = 0;   // seed
    Expectation expectation; // expect
};

class Script {
public:
    // The longest `wait` or drag, in game seconds: its frames, at 60 a
    // second, must fit the frame counter with room to spare. `--seconds`
    // has the same bound.
    static constexpr double kMaxSeconds = 1e17;
    // kMaxSeconds written out whole, for messages.
    static std::string maxSecondsText();

    // The bridge methods `host` accepts, and whether each takes an argument.
    static bool isHostMethod(std::string_view method, bool* takesArgument = nullptr);

    // Parses a whole script. On the first malformed line, false and `error`
    // reads "NAME:LINE: what is wrong". A UTF-8 byte order mark at the start
    // is skipped; a NUL byte anywhere is an error of its line.
    static bool parse(std::string_view text, const std::string& name, std::vector<ScriptCommand>& out,
                      std::string& error);
    // Reads the file, then parses it; a path that is not a readable regular
    // file (a directory, a pipe) is an error too.
    static bool load(const std::string& path, std::vector<ScriptCommand>& out, std::string& error);

    static bool hasMark(const std::vector<ScriptCommand>& commands, const std::string& name);
    // Drops the line `mark NAME` and everything after it; false (and the
    // commands untouched) when the script has no such mark.
    static bool cutAtMark(std::vector<ScriptCommand>& commands, const std::string& name);
    // Appends the part from the line `mark NAME` to the end `times` more
    // times, each copy keeping its lines' numbers; false (and the commands
    // untouched) when the script has no such mark.
    static bool repeatFromMark(std::vector<ScriptCommand>& commands, const std::string& name, int times);
};

} // namespace runner
