#include "common/picture_file.h"

Expected<PictureFile, BitmapProblem> PictureFile::Open(const std::string& path) {
  RegularFile::Failure failure = RegularFile::Failure::kMissing;
  std::optional<RegularFile> file = RegularFile::Open(path, &failure);
  if (file) return PictureFile(std::move(*file));
  switch (failure) {
    case RegularFile::Failure::kMissing: return Unexpected<BitmapProblem>{BitmapProblem::Missing};
    case RegularFile::Failure::kNotRegular: return Unexpected<BitmapProblem>{BitmapProblem::NotRegularFile};
    case RegularFile::Failure::kUnreadable: break;
  }
  return Unexpected<BitmapProblem>{BitmapProblem::CannotOpen};
}
