/*
 * Checks the wording of save failures and the detection of parts cut short, first on bare XML
 * strings and then on whole packages. The packages come from write_excel for the good case and
 * from zip_of for the damaged ones, so no disk has to be filled to get a truncated sheet.
 */
#include "write_excel_check.h"
#include "texts/texts.h"

#include <gtest/gtest.h>
#include <xlsxwriter.h>
#include <zip.h>

#include <cerrno>

#include <map>
#include <string>

#include "console/console.h"
#include "platform/platform.h"
#include "tests/support/test_support.h"
#include "write_excel.h"

namespace {

using bao_bao_2::workbook_parts_whole;
using bao_bao_2::xml_part_whole;

// The same path is used throughout, so the messages differ only in which reason is chosen: the
// system's or the library's.
TEST(WriteExcelCheck, AFailedFileOperationGivesTheSystemsReason) {
  const std::string path = "/w/翻译参照表01.xlsx";
  EXPECT_EQ(bao_bao_2::save_failure(path, LXW_ERROR_ZIP_FILE_OPERATION, ENOSPC),
            texts::workbook_not_saved(path, texts::system_reason(ENOSPC)));
  EXPECT_EQ(bao_bao_2::save_failure(path, LXW_ERROR_CREATING_XLSX_FILE, EACCES),
            texts::workbook_not_saved(path, texts::system_reason(EACCES)));
  // Without a system reason, or for a failure of the library's own, its text.
  EXPECT_EQ(bao_bao_2::save_failure(path, LXW_ERROR_ZIP_FILE_OPERATION, 0),
            texts::workbook_not_saved(path, "Zip generic error ZIP_ERRNO while creating the xlsx file."));
  // ENOSPC is passed on purpose with an error that is no file operation: the stale system reason
  // must not appear in the message.
  EXPECT_EQ(bao_bao_2::save_failure(path, LXW_ERROR_MEMORY_MALLOC_FAILED, ENOSPC).find(texts::system_reason(ENOSPC)),
            std::string::npos);
}

TEST(WriteExcelCheck, AnXmlPartIsWholeWhenItEndsWithItsRoot) {
  struct Case {
    const char* xml;
    bool whole;
  };
  // The false cases break off at different depths: after the root, within its end tag, before it,
  // within the start tag, and before any root. Blanks after the end tag, as in the "\r\n" case, do
  // no harm.
  const Case cases[] = {
      {"<?xml version=\"1.0\"?>\n<worksheet a=\"1\"><row/></worksheet>", true},
      {"<?xml version=\"1.0\"?>\r\n<sst count=\"2\"><si><t>x</t></si></sst>\r\n", true},
      {"<!-- note --><Types xmlns=\"t\"/>", true},
      {"<?xml version=\"1.0\"?>\n<worksheet><row/></worksheet><x/>", false},
      {"<?xml version=\"1.0\"?>\n<worksheet><row/></work", false},
      {"<?xml version=\"1.0\"?>\n<worksheet><row/>", false},
      {"<?xml version=\"1.0\"?>\n<worksh", false},
      {"<?xml version=\"1.0\"?>", false},
      {"", false},
      // A nested element closing with the same name is no root end.
      {"<a><b></b>", false},
  };
  for (const Case& c : cases) EXPECT_EQ(xml_part_whole(c.xml), c.whole) << c.xml;
}

// A zip archive of the given parts.
std::string zip_of(const std::map<std::string, std::string>& parts) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
  // The archive takes over the source and zip_close drops its reference. This extra reference
  // keeps the finished bytes readable afterwards, until zip_source_free gives it up.
  zip_source_keep(buffer);
  zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
  // The part sources point into the strings of `parts` without copying them, so the map must live
  // until zip_close has written the archive.
  for (const auto& [name, content] : parts)
    zip_file_add(archive, name.c_str(), zip_source_buffer(archive, content.data(), content.size(), 0), 0);
  zip_close(archive);
  zip_source_open(buffer);
  // The size is found by seeking to the end and asking for the position; the source is then wound
  // back for the read.
  zip_source_seek(buffer, 0, SEEK_END);
  std::string bytes(static_cast<std::size_t>(zip_source_tell(buffer)), '\0');
  zip_source_seek(buffer, 0, SEEK_SET);
  zip_source_read(buffer, bytes.data(), bytes.size());
  zip_source_close(buffer);
  zip_source_free(buffer);
  zip_error_fini(&error);
  return bytes;
}

TEST(WriteExcelCheck, APackageIsWholeWhenEveryXmlPartIs) {
  test_support::TempDir dir;
  std::string out;
  Console console(&out);
  ASSERT_TRUE(bao_bao_2::write_excel(bao_bao_2::review_header_row(), {{"pkg"}}, dir.path(), console).empty());
  std::string bytes, err;
  ASSERT_TRUE(platform::read_whole_file(dir / "翻译参照表01.xlsx", bytes, err)) << err;
  EXPECT_TRUE(workbook_parts_whole(bytes, err)) << err;

  // As a full disk leaves it: the sheet cut off where the temporary file
  // could take no more.
  const std::string cut =
      zip_of({{"[Content_Types].xml", "<Types/>"},
              {"xl/worksheets/sheet1.xml", "<?xml version=\"1.0\"?>\n<worksheet><sheetData><row r=\"1\">"},
              {"docProps/thumbnail.jpeg", "not XML"}});
  // The map yields the parts in byte order: "[Content_Types].xml" passes, the JPEG is skipped by
  // its ending although it is no XML, and the sheet, without "</worksheet>", is the one named.
  EXPECT_FALSE(workbook_parts_whole(cut, err));
  EXPECT_EQ(err, texts::workbook_part_cut_short("xl/worksheets/sheet1.xml"));
  // A part emptied altogether.
  EXPECT_FALSE(workbook_parts_whole(zip_of({{"xl/sharedStrings.xml", ""}}), err));
  EXPECT_FALSE(workbook_parts_whole("not a zip archive", err));
  // Only the start of the message is compared, since the rest is the zip library's own wording.
  EXPECT_EQ(err.rfind(texts::workbook_saved_unreadable(""), 0), 0u) << err;
}

}  // namespace
