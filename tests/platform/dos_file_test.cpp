// The station's files are regular files in its folder: a FIFO or device under one of their names
// is left alone instead of hanging the station, and temporaries never write through a link.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/dos_file.h"
#include "temp_dir.h"

namespace quelm::platform {
namespace {

using quelm::testing::InTempDir;

std::string contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

TEST(DosFile, FifoIsNeitherReadNorWritten) {
  InTempDir dir;
  ASSERT_EQ(::mkfifo("mode_def.cfg", 0644), 0);
  EXPECT_FALSE(readFileStart("mode_def.cfg", 1382));
  EXPECT_FALSE(DosFile::openForReading("mode_def.cfg").isOpen());
  EXPECT_FALSE(DosFile::create("mode_def.cfg").isOpen());
  EXPECT_TRUE(std::filesystem::is_fifo("mode_def.cfg"));
}

// A link planted where a temporary goes must not make the write land in the link's target.
TEST(DosFile, TemporariesNeverWriteThroughALink) {
  InTempDir dir;
  std::ofstream("victim") << "precious";
  std::filesystem::create_symlink("victim", "mode_def.cfg.tmp");
  std::filesystem::create_symlink("victim", "ICON_TMP.IMG");

  ReplacingFileWriter out("mode_def.cfg");
  ASSERT_TRUE(out.write("new", 3));
  ASSERT_TRUE(out.commit());
  DosFile temporary = DosFile::createTemporary("ICON_TMP.IMG");
  ASSERT_TRUE(temporary.isOpen());
  ASSERT_TRUE(temporary.write("icon", 4));
  ASSERT_TRUE(temporary.close());

  EXPECT_EQ(contents("victim"), "precious");
  EXPECT_EQ(contents("mode_def.cfg"), "new");
  EXPECT_FALSE(std::filesystem::is_symlink("mode_def.cfg"));
  EXPECT_FALSE(std::filesystem::exists("mode_def.cfg.tmp"));
  EXPECT_FALSE(std::filesystem::is_symlink("ICON_TMP.IMG"));
  EXPECT_EQ(contents("ICON_TMP.IMG"), "icon");
}

TEST(DosFile, CreateTruncatesARegularFile) {
  InTempDir dir;
  std::ofstream("PIC.BMP") << "older and longer";
  DosFile file = DosFile::create("PIC.BMP");
  ASSERT_TRUE(file.isOpen());
  ASSERT_TRUE(file.write("new", 3));
  ASSERT_TRUE(file.close());
  EXPECT_EQ(contents("PIC.BMP"), "new");
}

}  // namespace
}  // namespace quelm::platform
