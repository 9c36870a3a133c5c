#pragma once
// What the program writes to its standard error while the capture lives,
// for tests that expect the toolkit to stay quiet: GLib's and GTK's
// warnings and critical messages go there.

#include <cstdio>
#include <string>

#include <unistd.h>

namespace testsupport {

class StderrCapture {
public:
    StderrCapture() : file_(std::tmpfile())
    {
        std::fflush(stderr);
        saved_ = ::dup(2);
        ::dup2(::fileno(file_), 2);
    }
    ~StderrCapture()
    {
        if (saved_ >= 0)
            Stop();
        std::fclose(file_);
    }
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;

    // Ends the capture and returns what was written.
    std::string Stop()
    {
        std::fflush(stderr);
        ::dup2(saved_, 2);
        ::close(saved_);
        saved_ = -1;
        std::rewind(file_);
        std::string text;
        char buffer[4096];
        std::size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, file_)) != 0)
            text.append(buffer, n);
        return text;
    }

private:
    std::FILE* file_;
    int saved_ = -1;
};

} // namespace testsupport
