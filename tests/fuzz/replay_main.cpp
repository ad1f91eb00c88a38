// Drives a fuzz target without libFuzzer, for the normal test run: every file of its seed corpus,
// then a fixed number of fresh inputs made from them by a seeded mutator, so that every run
// tries the same inputs and a failure shows again. An input that ends the process is written to
// a file first, to be replayed alone.
//
// Usage: <target> <corpus folder> [fresh inputs, 1000] [seed, 1]
//        <target> <file>            just that input

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace {

using Bytes = std::vector<std::uint8_t>;

// The input under test, for the signal handler to save.
const Bytes* current = nullptr;
constexpr char CrashFile[] = "fuzz-crash-input";

void saveInputAndDie(int signal) {
  if (current) {
    const int fd = open(CrashFile, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) {
      [[maybe_unused]] ssize_t written = write(fd, current->data(), current->size());
      close(fd);
      constexpr char note[] = "the input that failed is in ./fuzz-crash-input\n";
      written = write(STDERR_FILENO, note, sizeof note - 1);
    }
  }
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

void run(const Bytes& input) {
  current = &input;
  LLVMFuzzerTestOneInput(input.data(), input.size());
  current = nullptr;
}

Bytes readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Bytes that mean something to a text format or a command line.
constexpr std::uint8_t Telling[] = {'\0', '\n', '\r', '\t', ' ', '=', '[', ']', '#', ';', '"',
                                    '\\', '@', ',', '-', '+', '.', '%', '/', '0', '1', '9',
                                    'x', 0x7f, 0xc3, 0xa9, 0xe2, 0x80, 0xff};
const char* const Numbers[] = {"0",  "-1", "2147483647", "2147483648", "-2147483649",
                               "4294967296", "99999999999999999999", "1e9", "0x10", "+5", " 7 "};

// Makes fresh inputs from the corpus: each a corpus file changed in a few places.
class Mutator {
 public:
  Mutator(const std::vector<Bytes>& corpus, std::uint32_t seed, std::size_t largest)
      : corpus_(corpus), random_(seed), largest_(largest) {}

  Bytes next() {
    Bytes input = corpus_[below(corpus_.size())];
    const std::size_t changes = 1 + below(5);
    for (std::size_t i = 0; i < changes; ++i) change(input);
    if (input.size() > largest_) input.resize(largest_);
    return input;
  }

 private:
  std::size_t below(std::size_t n) { return n == 0 ? 0 : random_() % n; }
  std::uint8_t telling() { return Telling[below(std::size(Telling))]; }

  void change(Bytes& b) {
    const std::size_t at = below(b.size() + 1);
    switch (below(7)) {
      case 0:
        if (!b.empty()) b[below(b.size())] ^= std::uint8_t(1u << below(8));
        break;
      case 1:
        if (!b.empty()) b[below(b.size())] = telling();
        break;
      case 2:
        for (std::size_t n = 1 + below(8); n > 0; --n)
          b.insert(b.begin() + at, below(2) ? telling() : std::uint8_t(random_()));
        break;
      case 3:
        b.erase(b.begin() + at, b.begin() + at + below(b.size() - at + 1));
        break;
      case 4: {  // a part repeated elsewhere
        const std::size_t from = below(b.size() + 1), length = below(b.size() - from + 1);
        const Bytes part(b.begin() + from, b.begin() + from + length);
        b.insert(b.begin() + below(b.size() + 1), part.begin(), part.end());
        break;
      }
      case 5: {  // a part of another input
        const Bytes& other = corpus_[below(corpus_.size())];
        const std::size_t from = below(other.size() + 1), length = below(other.size() - from + 1);
        b.insert(b.begin() + at, other.begin() + from, other.begin() + from + length);
        break;
      }
      case 6: {  // a number at the ends of what it may be
        const char* number = Numbers[below(std::size(Numbers))];
        b.insert(b.begin() + at, number, number + std::strlen(number));
        break;
      }
    }
  }

  const std::vector<Bytes>& corpus_;
  std::mt19937 random_;
  std::size_t largest_;
};

std::vector<Bytes> readCorpus(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.is_regular_file()) files.push_back(entry.path());
  std::sort(files.begin(), files.end());  // the same order on every machine
  std::vector<Bytes> corpus;
  for (const auto& file : files) corpus.push_back(readFile(file));
  return corpus;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <corpus folder | input file> [fresh inputs] [seed]\n", argv[0]);
    return 2;
  }
  for (int signal : {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL}) std::signal(signal, saveInputAndDie);
  if (LLVMFuzzerInitialize) LLVMFuzzerInitialize(&argc, &argv);

  const std::filesystem::path source = argv[1];
  if (!std::filesystem::is_directory(source)) {
    run(readFile(source));
    std::printf("replayed %s\n", argv[1]);
    return 0;
  }
  const std::vector<Bytes> corpus = readCorpus(source);
  if (corpus.empty()) {
    std::fprintf(stderr, "no seed inputs in %s\n", argv[1]);
    return 1;
  }
  for (const Bytes& input : corpus) run(input);

  const long fresh = argc > 2 ? std::atol(argv[2]) : 1000;
  const auto seed = static_cast<std::uint32_t>(argc > 3 ? std::strtoul(argv[3], nullptr, 10) : 1);
  std::size_t largest = 0;
  for (const Bytes& input : corpus) largest = std::max(largest, input.size());
  Mutator mutator(corpus, seed, 2 * largest + 64);
  for (long i = 0; i < fresh; ++i) run(mutator.next());
  std::printf("replayed %zu seed inputs and %ld fresh ones (seed %u)\n", corpus.size(), fresh, seed);
  return 0;
}
