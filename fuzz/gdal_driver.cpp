// Opens damaged sources through the GDAL driver LHX and reads every feature of every layer:
// nothing may crash, and a source that cannot be read gives no dataset.
//
// The first byte of the input chooses the source. Even: the rest of the input is an exchange
// file. Odd: the rest is a list of changes, four bytes each (file, two bytes of offset, new
// value), made to a copy of the sample plan (PLAN98 with its shared tables PHS and its map
// MAPA beside it), which is then opened as a plan directory. The copy is written once per
// process; each input puts the bytes it changed back afterwards.
#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "gdal_driver/lhx_driver.h"
#include "scratch_directory.h"

namespace fs = std::filesystem;

namespace {

struct File {
  fs::path path;
  std::string bytes;  // as the sample holds it
};

void Write(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

struct Sources {
  Sources() {
    GDALRegister_LHX();
    for (const char* directory : {"PLAN98", "PHS", "MAPA"}) {
      fs::copy(fs::path(LHX_SAMPLES_DIR) / "plan" / directory, scratch.path() / directory,
               fs::copy_options::recursive);
    }
    for (const auto& entry : fs::recursive_directory_iterator(scratch.path())) {
      if (!entry.is_regular_file()) continue;
      std::ifstream in(entry.path(), std::ios::binary);
      files.push_back({entry.path(), std::string(std::istreambuf_iterator<char>(in), {})});
    }
    std::sort(files.begin(), files.end(),
              [](const File& a, const File& b) { return a.path < b.path; });
  }

  lhx::fuzz::ScratchDirectory scratch{"gdal-driver"};
  std::vector<File> files;
};

void ReadAll(const fs::path& source) {
  const char* const drivers[] = {"LHX", nullptr};
  auto* dataset = GDALDataset::FromHandle(GDALOpenEx(
      source.c_str(), GDAL_OF_VECTOR | GDAL_OF_READONLY, drivers, nullptr, nullptr));
  if (dataset == nullptr) return;
  for (OGRLayer* layer : dataset->GetLayers()) {
    layer->GetFeatureCount();
    for (auto& feature : *layer) {
      if (const OGRGeometry* geometry = feature->GetGeometryRef()) geometry->IsEmpty();
    }
  }
  GDALClose(dataset);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Sources sources;
  if (size == 0) return 0;
  CPLPushErrorHandler(CPLQuietErrorHandler);
  if (data[0] % 2 == 0) {
    const fs::path file = sources.scratch.path() / "plan.xml";
    Write(file, std::string(reinterpret_cast<const char*>(data + 1), size - 1));
    ReadAll(file);
  } else {
    std::vector<size_t> changed;
    for (size_t at = 1; at + 4 <= size; at += 4) {
      const size_t index = data[at] % sources.files.size();
      std::string bytes = sources.files[index].bytes;
      if (bytes.empty()) continue;
      bytes[(static_cast<size_t>(data[at + 1]) << 8 | data[at + 2]) % bytes.size()] =
          static_cast<char>(data[at + 3]);
      Write(sources.files[index].path, bytes);
      changed.push_back(index);
    }
    ReadAll(sources.scratch.path() / "PLAN98");
    for (size_t index : changed) Write(sources.files[index].path, sources.files[index].bytes);
  }
  CPLPopErrorHandler();
  return 0;
}
