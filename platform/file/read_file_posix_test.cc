// platform/file/read_file_posix_test.cc: the whole-file reader against real
// files, a directory and a pipe whose size is unknown up front.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/file/read_file.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Gives each test its own empty directory under the test temporary directory, named after the
// test, and removes it afterwards, so the FIFOs, directories and files that tests create never
// meet those of another test.
class ReadWholeFileTest : public testing::Test {
 protected:
  void SetUp() override {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    dir_ = fs::path(testing::TempDir()) /
           (std::string("read_file_") + info->name());
    // Clears anything already at that path first, so mkfifo() and create_directory() later in the
    // test never find an existing entry.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // The full path of `name` inside this test's directory.
  std::string Path(const char* name) const { return (dir_ / name).string(); }

  fs::path dir_;
};

// Bytes 0..250 repeated, so a dropped or repeated piece shows.
memory::Bytes Pattern(size_t size) {
  // 251 is odd and so divides no power of two: a 4 MiB part or a 64 KiB block read to the wrong
  // offset brings bytes that differ from the expected ones.
  memory::Bytes bytes(size);
  for (size_t i = 0; i < size; ++i)
    bytes[i] = static_cast<unsigned char>(i % 251);
  return bytes;
}

void WriteFile(const std::string& path, const memory::Bytes& bytes) {
  // Creates or truncates the file. Given a FIFO, opening it for writing waits until some reader
  // has opened it.
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

// From 8 MiB on the file is read in 4 MiB parts on several threads.
TEST_F(ReadWholeFileTest, ReadsEveryByteOfARegularFile) {
  // 65535 to 65537 lie about the 64 KiB first capacity; 8 MiB - 1 and 8 MiB lie either side of
  // reading in parts; 13 MiB + 7 makes four 4 MiB parts, the last one 1 MiB + 7 bytes long.
  for (size_t size : {0u, 1u, 16u, 65535u, 65536u, 65537u, 3u << 20,
                      (8u << 20) - 1, 8u << 20, (13u << 20) + 7}) {
    SCOPED_TRACE(size);
    memory::Bytes expected = Pattern(size);
    WriteFile(Path("a.dat"), expected);
    // Starts out non-empty to show that the result replaces the old contents rather than adding to
    // them.
    memory::Bytes got = {1, 2, 3};
    ASSERT_TRUE(ReadWholeFile(Path("a.dat"), &got).ok());
    EXPECT_EQ(got, expected);
    // Rounding the size up to a whole 16-byte block adds at most 15 bytes. A 1-byte file, for
    // example, needs room for 16.
    EXPECT_GE(got.capacity(),
              size + 15);  // a zero fill to whole blocks moves nothing
  }
}

TEST_F(ReadWholeFileTest, ReadsAPipeWholeThoughItReportsNoSize) {
  // A FIFO reports no size, so reading starts at the 64 KiB capacity. 300000 bytes make it double
  // from 65536 to 131072, then 262144, then 524288.
  ASSERT_EQ(mkfifo(Path("pipe").c_str(), 0600), 0);
  const memory::Bytes expected = Pattern(300000);  // past the first capacity
  // The writer needs its own thread: its open waits for the reader's open, and the reader's open
  // waits for it.
  std::thread writer([&] { WriteFile(Path("pipe"), expected); });
  memory::Bytes got;
  Status s = ReadWholeFile(Path("pipe"), &got);
  writer.join();
  ASSERT_TRUE(s.ok()) << s.message();
  EXPECT_EQ(got, expected);
}

TEST_F(ReadWholeFileTest, NamesTheFailedStepAndLeavesOutEmpty) {
  fs::create_directory(Path("dir"));
  const struct {
    std::string name;
    std::string message;
  } kCases[] = {
      {Path("missing.dat"),
       "open " + Path("missing.dat") + ": No such file or directory"},
      {Path("dir"), "read " + Path("dir") + ": Is a directory"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // Starts out non-empty to show that a failure leaves it empty.
    memory::Bytes got = {1, 2, 3};
    Status s = ReadWholeFile(c.name, &got);
    EXPECT_FALSE(s.ok());
    EXPECT_EQ(s.message(), c.message);
    EXPECT_TRUE(got.empty());
  }
}

TEST_F(ReadWholeFileTest, ReadsOnlyARegularFileAsText) {
  const memory::Bytes bytes = Pattern(70000);
  WriteFile(Path("a.dat"), bytes);
  std::string text = "old";
  ASSERT_TRUE(ReadRegularFile(Path("a.dat"), &text).ok());
  EXPECT_EQ(text, std::string(bytes.begin(), bytes.end()));

  // A FIFO with no writer would block a plain open for reading.
  ASSERT_EQ(mkfifo(Path("pipe").c_str(), 0600), 0);
  // O_NONBLOCK lets the FIFO open without a writer. The pipe and the directory therefore both pass
  // the open and are refused by the regular-file check, reported as "read". Only the missing name
  // fails at "open".
  fs::create_directory(Path("dir"));
  const struct {
    std::string name;
    std::string message;
  } kCases[] = {
      {Path("pipe"), "read " + Path("pipe") + ": not a regular file"},
      {Path("dir"), "read " + Path("dir") + ": not a regular file"},
      {Path("missing"),
       "open " + Path("missing") + ": No such file or directory"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // Reset before each case, so each case shows for itself that a failure empties the text.
    text = "old";
    Status s = ReadRegularFile(c.name, &text);
    EXPECT_EQ(s.message(), c.message);
    EXPECT_EQ(text, "");
  }
}

// The name in the message stays relative, exactly as passed, and is not resolved against the
// working directory.
TEST(ReadWholeFile, KeepsARelativeNameAsPassed) {
  memory::Bytes got;
  Status s = ReadWholeFile("no-such-dir/x_t.dat", &got);
  EXPECT_EQ(s.message(), "open no-such-dir/x_t.dat: No such file or directory");
}

}  // namespace
}  // namespace platform
