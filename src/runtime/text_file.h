#pragma once
// A data file read field by field, the game's way (the rules are in runtime/fields.h: a field ends at
// a comma or a line end, leading blanks are skipped, a quoted field keeps its commas, a Ctrl-Z ends
// the file). Opening a file that is missing, or reading past the end, is an error report naming the
// file. The file is read whole on opening and closed with the object.

#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/fields.h"
#include "runtime/files.h"
#include "runtime/text.h"

namespace chidon {

class TextFile {
 public:
  // The file of the run's file layer by that name, else the data directory's.
  explicit TextFile(std::string_view name);

  Text readField();
  // A field read as a number (a leading sign and digits; anything else reads as 0), kept to 16 bits.
  std::int16_t readInteger();
  // No field is left.
  bool atEnd() const;

  // Names the records of the file for error reports: with (5, "question") a read past the end in field
  // 12 is reported as "ends inside question 3 (field 2 of 5)".
  void describeRecords(int fieldsPerRecord, std::string_view recordName);

  const std::string& name() const { return name_; }

 private:
  explicit TextFile(runtime::DataFile file);

  std::string name_;
  runtime::FieldSplitter fields_;
  long fieldsRead_ = 0;
  int fieldsPerRecord_ = 0;
  std::string recordName_;
};

}  // namespace chidon
