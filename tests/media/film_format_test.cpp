/*
 * Checks that a film's path alone settles its container, its encoders and its sound format, and
 * that an unsupported path gives no format at all. Each row of the table pairs a path with the
 * answer that filmFormatFor should return. A last test pins the wording of the list of known
 * extensions, which a refusal can show to the user.
 */
#include "media/film_format.h"

#include <gtest/gtest.h>
#include "support/case_name.h"

namespace media {
namespace {

struct NamedFormat {
  const char* path;
  // Empty when the path should be refused; the encoder names are then never read.
  std::optional<Container> container;
  const char* videoEncoder;
  const char* audioEncoder;
};

void PrintTo(const NamedFormat& c, std::ostream* os) { *os << c.path; }

class FilmFormatTest : public ::testing::TestWithParam<NamedFormat> {};

TEST_P(FilmFormatTest, ExtensionChoosesContainerAndEncoders) {
  const NamedFormat& expected = GetParam();
  const std::optional<FilmFormat> format = filmFormatFor(QString::fromUtf8(expected.path));
  // Must come first: once both sides agree on having a value, the early return covers refusals and
  // expected.container can be dereferenced below.
  ASSERT_EQ(format.has_value(), expected.container.has_value());
  if (!format) return;
  EXPECT_EQ(format->container, *expected.container);
  EXPECT_STREQ(format->videoEncoder, expected.videoEncoder);
  EXPECT_STREQ(format->audioEncoder, expected.audioEncoder);
  EXPECT_EQ(format->sampleRate, 48000);
  EXPECT_EQ(format->channels, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Names, FilmFormatTest,
    ::testing::Values(NamedFormat{"/films/swarm.mp4", Container::Mp4, "libx264", "aac"},
                      NamedFormat{"swarm.MKV", Container::Matroska, "libx264", "aac"},
                      NamedFormat{"a.b/swarm.WebM", Container::WebM, "libvpx-vp9", "libopus"},
                      NamedFormat{"swarm.avi", std::nullopt, nullptr, nullptr},
                      NamedFormat{"swarm.mp4.part", std::nullopt, nullptr, nullptr},
                      NamedFormat{"mp4", std::nullopt, nullptr, nullptr}),
    testing_support::PrintedName());

TEST(FilmFormatTest, KnownExtensionsReadAsAList) {
  EXPECT_EQ(knownFilmExtensions(), QStringLiteral(".mp4, .mkv or .webm"));
}

}  // namespace
}  // namespace media
