// The script reader: one command a line, '#' starts a comment, every number
// and coordinate checked before the program runs.
#include "display/HeadlessScript.h"

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

#include "utf8.h"

namespace platform {

namespace {

// The words of a line, apart where blanks (of the C locale) are.
std::vector<std::string> Words(const std::string& line) {
    // Carriage return is in the set, so a line from a file with CRLF ends gives the same words as
    // one with plain LF ends.
    static const char blanks[] = " \t\n\v\f\r";
    std::vector<std::string> words;
    std::size_t at = line.find_first_not_of(blanks);
    while (at != std::string::npos) {
        std::size_t end = line.find_first_of(blanks, at);
        // A last word that runs to the end of the line has npos for its end; substr given npos as
        // length takes whatever is left, and the next line then ends the loop.
        words.push_back(line.substr(at, end == std::string::npos ? end : end - at));
        at = end == std::string::npos ? end : line.find_first_not_of(blanks, end);
    }
    return words;
}

// Reads a whole decimal number between low and high, both included. On false *value keeps what it
// held, so callers can report the word and leave without cleaning up.
bool Number(const std::string& text, long low, long high, long* value) {
    if (text.empty()) {
        return false;
    }
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it on success, so a value left by an
    // earlier call would refuse a good number.
    errno = 0;
    long v = std::strtol(text.c_str(), &end, 10);
    // strtol stops at the first character it cannot use: "12x" leaves end at the 'x' and "abc" at
    // the 'a', and both are refused because end is not at the terminator.
    if (errno != 0 || end == nullptr || *end != '\0' || v < low || v > high) {
        return false;
    }
    *value = v;
    return true;
}

// The names are matched by case, and the numbers are those of ScriptCommand::button. An unknown
// name leaves *button as it was.
bool Button(const std::string& name, int* button) {
    if (name == "left") {
        *button = 0;
    } else if (name == "middle") {
        *button = 1;
    } else if (name == "right") {
        *button = 2;
    } else {
        return false;
    }
    return true;
}

// Decodes UTF-8 (falling back to the byte itself for stray bytes, so that
// Latin-1 scripts work too) and the escapes \n, \t and \\.
bool TypedCharacters(const std::string& text, std::vector<unsigned int>* out,
                     std::string* problem) {
    // At the top of each round i stands on the first byte of a character or of an escape. Every
    // branch leaves it on the last byte used, because the loop itself adds one.
    for (std::size_t i = 0; i < text.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\\') {
            if (i + 1 >= text.size()) {
                *problem = "a lone '\\' at the end";
                return false;
            }
            char e = text[++i];
            if (e == 'n') {
                out->push_back('\n');
            } else if (e == 't') {
                out->push_back('\t');
            } else if (e == '\\') {
                out->push_back('\\');
            } else {
                *problem = std::string("unknown escape '\\") + e + "'";
                return false;
            }
            continue;
        }
        // UTF-8; a byte that begins no sequence is its Latin-1 character.
        char32_t u = 0;
        // A size of 0 means that no sequence starts here. The two bytes C3 A9 and the single
        // Latin-1 byte E9 both come out as U+00E9: the first with size 2, the second through the
        // fallback below.
        const int size =
            utf8::SequenceAt(text.data() + i, static_cast<std::int64_t>(text.size() - i), &u);
        if (size == 0) {
            u = c;
        }
        out->push_back(static_cast<unsigned int>(u));
        // For a two-byte sequence this adds 1 and the loop adds the other; a stray byte adds
        // nothing here, since size - 1 would be negative.
        i += size > 1 ? static_cast<std::size_t>(size - 1) : 0;
    }
    return true;
}

// The bytes of a text with the escapes \n, \t and \\ read; every other byte
// as it is (UTF-8 stays UTF-8).
bool Unescaped(const std::string& text, std::string* out, std::string* problem) {
    // An escape turns two bytes into one and other bytes are copied one for one, so the result
    // never outgrows the input.
    out->reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            *out += text[i];
            continue;
        }
        if (i + 1 >= text.size()) {
            *problem = "a lone '\\' at the end";
            return false;
        }
        // Taking the escaped character here moves i past it, so two backslashes followed by n give
        // one backslash and an n, not a backslash and a line end.
        const char e = text[++i];
        if (e == 'n') {
            *out += '\n';
        } else if (e == 't') {
            *out += '\t';
        } else if (e == '\\') {
            *out += '\\';
        } else {
            *problem = std::string("unknown escape '\\") + e + "'";
            return false;
        }
    }
    return true;
}

// The text after the command word, as written (blanks inside kept).
std::string RestOfLine(const std::string& line, const std::string& command) {
    // The command is the first word of the line with only blanks before it, so the first match is
    // the command itself and never a later repetition in the text.
    std::size_t at = line.find(command);
    std::size_t from = at + command.size();
    // Just one blank separates the command from its text; further ones belong to the text, so
    // "type" followed by two spaces and "a" types a space and then the a.
    if (from < line.size() && (line[from] == ' ' || line[from] == '\t')) {
        ++from;
    }
    std::string rest = line.substr(std::min(from, line.size()));
    // Only carriage returns go, for files with CRLF ends. Spaces and tabs at the end stay part of
    // the text.
    while (!rest.empty() && (rest.back() == '\r')) {
        rest.pop_back();
    }
    return rest;
}

}  // namespace

// Lets a caller walk typed without a decoded copy: start at byte 0, pass back what *next received,
// and stop when it reaches typed.size(). A position inside a sequence would not yield the
// character, so only positions from *next should be used.
char32_t ScriptCommand::TypedAt(std::size_t at, std::size_t* next) const {
    int size = 1;
    const char32_t c =
        utf8::Decode(typed.data() + at, static_cast<std::int64_t>(typed.size() - at), &size);
    *next = at + static_cast<std::size_t>(size);
    return c;
}

std::vector<KeyStroke> ScriptCommand::TypedKeys() const {
    std::vector<KeyStroke> strokes;
    for (std::size_t i = 0; i < typed.size();) {
        KeyStroke k;
        // The position goes in by value and comes back through the pointer, so i can serve as
        // both. The result of KeyForCharacter is not looked at because Parse admits only
        // characters that have a key.
        KeyForCharacter(TypedAt(i, &i), &k);
        strokes.push_back(k);
    }
    return strokes;
}

// Returns false in every case, so that Parse and its lambdas can record the error and give up in
// one statement.
bool HeadlessScript::Fail(int line, const std::string& message) {
    error = "line " + std::to_string(line) + ": " + message;
    return false;
}

// Stops at the first bad line. The commands read before it are still in commands then, so the
// result has to be checked before they are used.
bool HeadlessScript::Parse(const std::string& source, int screenWidth, int screenHeight) {
    commands.clear();
    error.clear();
    int number = 0;
    // Lines end at '\n'; a last line without one counts too.
    for (std::size_t start = 0; start < source.size();) {
        std::size_t end = source.find('\n', start);
        if (end == std::string::npos) {
            end = source.size();
        }
        // Counts blank and comment lines as well, so the number in an error is the line's number
        // in the file.
        ++number;
        // Checked before the line is copied and split, so an overlong one costs no further memory.
        // A carriage return before the line end counts towards the length.
        if (end - start > mostScriptLineBytes) {
            return Fail(number, "longer than " + std::to_string(mostScriptLineBytes) + " bytes");
        }
        const std::string line = source.substr(start, end - start);
        // For a last line without '\n', end is source.size(), so start lands one past it and the
        // loop ends.
        start = end + 1;
        std::vector<std::string> words = Words(line);
        // words[0][0] exists because Words never yields an empty word.
        if (words.empty() || words[0][0] == '#') {
            continue;
        }
        const std::string& name = words[0];
        ScriptCommand c;
        c.line = number;
        // type, expect and the selections' texts take the rest of the line
        // as it is, '#' included.
        if (name == "set-clipboard" || name == "set-primary") {
            c.kind = ScriptCommand::Kind::SetSelection;
            c.primary = name == "set-primary";
            std::string problem;
            // A command with nothing after it is accepted and gives an empty text, unlike expect
            // below.
            if (!Unescaped(RestOfLine(line, name), &c.text, &problem)) {
                return Fail(number, problem);
            }
            commands.push_back(c);
            continue;
        }
        if (name == "type" || name == "expect") {
            std::string rest = RestOfLine(line, name);
            if (name == "expect") {
                // The text of expect is kept byte for byte: escapes are not read, so a backslash
                // and an n stay two characters.
                if (rest.empty()) {
                    return Fail(number, "expect needs a text");
                }
                c.kind = ScriptCommand::Kind::Expect;
                c.text = rest;
            } else {
                c.kind = ScriptCommand::Kind::Type;
                std::vector<unsigned int> chars;
                std::string problem;
                // Decoding the whole text first means that a bad escape is reported before any
                // character without a key.
                if (!TypedCharacters(rest, &chars, &problem)) {
                    return Fail(number, problem);
                }
                c.typed.reserve(chars.size());
                for (unsigned int ch : chars) {
                    KeyStroke k;
                    // Only the answer matters here and the stroke is dropped, since TypedKeys can
                    // work it out again. Character 127, for example, has no key and fails the
                    // line.
                    if (!KeyForCharacter(ch, &k)) {
                        return Fail(number, "no key types the character " + std::to_string(ch));
                    }
                    // A Latin-1 byte of the script is stored as proper UTF-8 from here on, so
                    // typed can be longer than the reserve above, which counts characters.
                    utf8::Append(c.typed, static_cast<char32_t>(ch));
                }
            }
            commands.push_back(c);
            continue;
        }
        // Other commands end at a comment.
        std::vector<std::string> args;
        // A '#' starts a comment only at the beginning of a word: "shot#1.png" stays one argument,
        // while "#1.png" ends the list.
        for (std::size_t i = 1; i < words.size() && words[i][0] != '#'; ++i) {
            args.push_back(words[i]);
        }
        // Reads args[at] and args[at + 1] without looking at how many there are, so every caller
        // checks the number of words first.
        auto point = [&](std::size_t at, int* x, int* y) {
            long vx = 0, vy = 0;
            // The limits are wide enough to let off-screen values through to the next test, which
            // has the clearer message, and narrow enough for the casts to int below.
            if (!Number(args[at], -2147483647L, 2147483647L, &vx) ||
                !Number(args[at + 1], -2147483647L, 2147483647L, &vy)) {
                return Fail(number, "'" + args[at] + " " + args[at + 1] + "' is not a point");
            }
            // The size itself is already outside: on a screen 640 wide, x runs from 0 to 639.
            if (vx < 0 || vy < 0 || vx >= screenWidth || vy >= screenHeight) {
                return Fail(number, "(" + args[at] + ", " + args[at + 1] +
                                        ") is off the screen of " + std::to_string(screenWidth) +
                                        " x " + std::to_string(screenHeight));
            }
            *x = static_cast<int>(vx);
            *y = static_cast<int>(vy);
            return true;
        };
        // Also sets the upper limit on the words of the command. For click, at is 2: two arguments
        // keep button at 0, the left one, a third is read as a name, and a fourth is refused.
        auto optionalButton = [&](std::size_t at) {
            if (args.size() > at + 1) {
                return Fail(number, "too many words for '" + name + "'");
            }
            if (args.size() == at + 1 && !Button(args[at], &c.button)) {
                return Fail(number, "'" + args[at] + "' is not a button (left, middle, right)");
            }
            return true;
        };
        auto count = [&](std::size_t n) {
            if (args.size() != n) {
                return Fail(number, "'" + name + "' takes " + std::to_string(n) +
                                        (n == 1 ? " word" : " words"));
            }
            return true;
        };
        if (name == "move") {
            c.kind = ScriptCommand::Kind::Move;
            // count has to come first: it guarantees the two words that point indexes.
            if (!count(2) || !point(0, &c.x1, &c.y1)) {
                return false;
            }
        } else if (name == "press" || name == "release") {
            c.kind = name == "press" ? ScriptCommand::Kind::Press : ScriptCommand::Kind::Release;
            if (!optionalButton(0)) {
                return false;
            }
        } else if (name == "click") {
            c.kind = ScriptCommand::Kind::Click;
            // Only the lower limit is tested here, for point's sake; optionalButton rejects the
            // surplus words.
            if (args.size() < 2) {
                return Fail(number, "click needs X and Y");
            }
            if (!point(0, &c.x1, &c.y1) || !optionalButton(2)) {
                return false;
            }
        } else if (name == "drag") {
            c.kind = ScriptCommand::Kind::Drag;
            if (args.size() < 4) {
                return Fail(number, "drag needs X1 Y1 X2 Y2");
            }
            if (!point(0, &c.x1, &c.y1) || !point(2, &c.x2, &c.y2) || !optionalButton(4)) {
                return false;
            }
        } else if (name == "key" || name == "keydown" || name == "keyup") {
            c.kind = name == "key" ? ScriptCommand::Kind::Key
                                   : (name == "keydown" ? ScriptCommand::Kind::KeyDown
                                                        : ScriptCommand::Kind::KeyUp);
            if (!count(1)) {
                return false;
            }
            KeyStroke k;
            // A combination such as "ctrl+c" must be written without blanks, or it splits into
            // several words and fails the count above.
            if (!ParseKeyName(args[0], &k)) {
                return Fail(number, "'" + args[0] + "' is not a key");
            }
            c.keys.push_back(k);
        } else if (name == "wait") {
            c.kind = ScriptCommand::Kind::Wait;
            if (!count(1)) {
                return false;
            }
            // Zero is accepted; the upper limit comes to 24 hours.
            if (!Number(args[0], 0, 86400000L, &c.milliseconds)) {
                return Fail(number, "'" + args[0] + "' is not a number of milliseconds");
            }
        } else if (name == "screenshot" || name == "windows" || name == "text") {
            c.kind = name == "screenshot" ? ScriptCommand::Kind::Screenshot
                                          : (name == "windows" ? ScriptCommand::Kind::Windows
                                                               : ScriptCommand::Kind::Text);
            if (!count(1)) {
                return false;
            }
            // The name is a single word, so a path with blanks in it cannot be given.
            c.file = args[0];
        } else if (name == "clipboard" || name == "primary") {
            c.kind = ScriptCommand::Kind::DumpSelection;
            c.primary = name == "primary";
            if (!count(1)) {
                return false;
            }
            c.file = args[0];
        } else if (name == "wheel") {
            // wheel N [X Y]: N notches, positive away from the user.
            c.kind = ScriptCommand::Kind::Wheel;
            long notches = 0;
            // Two arguments would be an X without its Y.
            if (args.size() != 1 && args.size() != 3) {
                return Fail(number, "wheel needs N and optionally X Y");
            }
            if (!Number(args[0], -273, 273, &notches)) {
                return Fail(number, "'" + args[0] + "' is not a number of notches (-273 to 273)");
            }
            // The notches travel in x2 because x1 and y1 are taken by the optional point.
            c.x2 = static_cast<int>(notches);
            if (args.size() == 3) {
                // Tells a wheel with a point from one without, whose x1 and y1 stay 0 and would
                // otherwise read as the top left corner.
                c.moveFirst = true;
                if (!point(1, &c.x1, &c.y1)) {
                    return false;
                }
            }
        } else if (name == "bells") {
            // bells N: MessageBeep has rung N times since the start, like expect.
            c.kind = ScriptCommand::Kind::Bells;
            long rung = 0;
            if (!count(1)) {
                return false;
            }
            // Zero is allowed, so a script can state that nothing has rung yet.
            if (!Number(args[0], 0, 2147483647L, &rung)) {
                return Fail(number, "'" + args[0] + "' is not a number of bells");
            }
            c.x2 = static_cast<int>(rung);
        } else if (name == "close") {
            c.kind = ScriptCommand::Kind::Close;
            if (!count(0)) {
                return false;
            }
        } else {
            // Command names are matched by case, so "Click" ends up here.
            return Fail(number, "unknown command '" + name + "'");
        }
        // Reached only when all checks of the command have passed. The commands that take the rest
        // of the line have added themselves above and never get here.
        commands.push_back(c);
    }
    return true;
}

}  // namespace platform
