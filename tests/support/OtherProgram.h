// A second program beside the test's, on the same book files: a forked child that runs its part and
// talks with the test one word (a line) at a time over two pipes. Start it while the test's own book is
// closed, so that the child inherits no open file or lock of the test's.
#pragma once

#include <QByteArray>
#include <functional>

#include <csignal>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

class OtherProgram {
public:
    using Part = std::function<void(OtherProgram& self)>;

    // The child ends with 0 after its part, 3 when the part threw.
    explicit OtherProgram(const Part& part)
    {
        int toChild[2], toParent[2];
        if (::pipe(toChild) != 0 || ::pipe(toParent) != 0)
            return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(toChild[1]);
            ::close(toParent[0]);
            in_ = toChild[0];
            out_ = toParent[1];
            int code = 0;
            try {
                part(*this);
            } catch (...) {
                code = 3;
            }
            ::_exit(code);
        }
        ::close(toChild[0]);
        ::close(toParent[1]);
        in_ = toParent[0];
        out_ = toChild[1];
    }
    ~OtherProgram()
    {
        if (pid_ > 0 && exit_ < 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        ::close(in_);
        ::close(out_);
    }
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;

    bool started() const { return pid_ > 0; }

    void say(const QByteArray& word)
    {
        const QByteArray line = word + '\n';
        [[maybe_unused]] const ssize_t written = ::write(out_, line.constData(), size_t(line.size()));
    }

    // The other side's next word; empty when none came within the time or the other side ended.
    QByteArray hear(int timeoutMs = 20000)
    {
        QByteArray word;
        for (;;) {
            pollfd readable{in_, POLLIN, 0};
            if (::poll(&readable, 1, timeoutMs) <= 0)
                return {};
            char c = 0;
            if (::read(in_, &c, 1) != 1)
                return {};
            if (c == '\n')
                return word;
            word += c;
        }
    }

    // The child's exit code once it ended (-1 when it was killed or is not there).
    int finish()
    {
        if (pid_ <= 0)
            return -1;
        int status = 0;
        if (exit_ < 0 && ::waitpid(pid_, &status, 0) == pid_)
            exit_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128;
        return exit_ == 128 ? -1 : exit_;
    }

private:
    pid_t pid_ = -1;
    int in_ = -1;
    int out_ = -1;
    int exit_ = -1;
};

} // namespace testsupport
