// A shared library loaded while the program runs, and the file names of the ones that we load.
#pragma once

#include <memory>

namespace os {

extern const char* const OPENGL_LIBRARY;
extern const char* const OPENGL_UTILITY_LIBRARY;

class DynamicLibrary {
public:
    DynamicLibrary() = default;
    explicit DynamicLibrary(const char* filename);

    bool loaded() const { return handle_ != nullptr; }
    // Null when the library has no such symbol or is not loaded.
    void* find(const char* symbol) const;

private:
    struct Unload {
        void operator()(void* handle) const;
    };

    std::unique_ptr<void, Unload> handle_;
};

} // namespace os
