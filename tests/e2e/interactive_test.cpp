// A generated scanner fed through a pipe, a line at a time, the way a user
// types at it: each line's tokens must come out before the next line is
// written. A scanner that waited for a full block would never answer; the
// guard on each answer turns that into a failure instead of a hang.
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "e2e/GeneratedScanner.h"

namespace morv::test {
namespace {

// The keyword specification with a main that prints each token as it comes
// and flushes, so the test sees it at once.
const std::string kEchoMain = std::string(kWords) + R"code(int main(void)
{
    char *value;
    while ((value = LEXER()) != 0) {
        printf("%d:%d %s %s\n", LINE, COLUMN, value, TRANSIT);
        fflush(stdout);
    }
    return 0;
}
)code";

constexpr int kGuardMs = 20000;

// The scanner as a child process with a pipe on each side.
class Conversation {
public:
    explicit Conversation(const std::string& program) {
        int in[2], out[2];
        if (::pipe(in) != 0 || ::pipe(out) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(in[0], 0);
            ::dup2(out[1], 1);
            ::close(in[1]);
            ::close(out[0]);
            ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(in[0]);
        ::close(out[1]);
        to_ = in[1];
        from_ = out[0];
    }
    ~Conversation() {
        if (to_ >= 0) ::close(to_);
        if (from_ >= 0) ::close(from_);
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }

    void say(const std::string& text) const {
        ASSERT_EQ(::write(to_, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    }

    void hang_up() {
        ::close(to_);
        to_ = -1;
    }

    // The next `lines` lines of the scanner's output, or what came before
    // the guard ran out.
    std::string answer(int lines) const {
        std::string text;
        while (lines > 0) {
            pollfd ready{from_, POLLIN, 0};
            if (::poll(&ready, 1, kGuardMs) != 1) break;
            char c;
            if (::read(from_, &c, 1) != 1) break;
            text.push_back(c);
            if (c == '\n') --lines;
        }
        return text;
    }

private:
    pid_t pid_ = -1;
    int to_ = -1;
    int from_ = -1;
};

TEST(Interactive, EachLineIsAnsweredBeforeTheNextArrives) {
    GeneratedScanner scanner;
    ASSERT_EQ(scanner.generate(kEchoMain, "-n").status, 0);
    ASSERT_EQ(scanner.compile().status, 0);
    Conversation talk(scanner.dir().file("scanner"));
    talk.say("IF X\n");
    EXPECT_EQ(talk.answer(2), "1:1 IF IF\n1:4 ID X\n");
    // IF could still grow into IFX: it is returned once the blank has come.
    talk.say("IF");
    talk.say(" ");
    EXPECT_EQ(talk.answer(1), "2:1 IF IF\n");
    talk.say("IFX\n");
    EXPECT_EQ(talk.answer(1), "2:4 IFX IFX\n");
    talk.hang_up();
    EXPECT_EQ(talk.answer(1), "");
}

}  // namespace
}  // namespace morv::test
