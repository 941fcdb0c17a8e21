#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// One parser entry that takes arbitrary bytes. Built as a libFuzzer program of its own
// (NIMBO_FUZZ_MAIN) or registered by name so that the corpus replay test runs every
// corpus file through it.
namespace fuzz {

using Entry = int (*)(const uint8_t* data, size_t size);

struct Target
{
    const char* name;
    Entry entry;
};

// Every target linked into this program, in registration order.
std::vector<Target>& Targets();

struct Registration
{
    Registration(const char* name, Entry entry) { Targets().push_back(Target{name, entry}); }
};

// Runs once before the first input: the Qt application object and a program folder of its own.
void Prepare();

// The bytes as lines: cut at CR, LF or both, as the readers of text files see them.
std::vector<std::string> Lines(const uint8_t* data, size_t size);

// The bytes as a file of this process, removed again with the object (the loaders take paths).
class InputFile
{
public:
    InputFile(const uint8_t* data, size_t size, const char* suffix);
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    const char* path() const { return path_.c_str(); }

private:
    std::string path_;
};

} // namespace fuzz

#ifdef NIMBO_FUZZ_MAIN
#define NIMBO_FUZZ_TARGET(name)                                                                              \
    extern "C" int LLVMFuzzerInitialize(int*, char***)                                                       \
    {                                                                                                        \
        fuzz::Prepare();                                                                                     \
        return 0;                                                                                            \
    }                                                                                                        \
    extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
#else
#define NIMBO_FUZZ_TARGET(name)                                                                              \
    static int name##Entry(const uint8_t* data, size_t size);                                                \
    static const fuzz::Registration name##Registration(#name, name##Entry);                                  \
    static int name##Entry(const uint8_t* data, size_t size)
#endif
