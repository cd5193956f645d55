// Indexed PNG files: the backend encodes the picture, and the file is put
// in place whole, as every file of the platform is.
#include "platform/png.h"

#include "platform/backend.h"
#include "platform/scratch_write.h"

namespace pc {

bool write_png_indexed(const std::string& path, const std::uint8_t* pixels, int width, int height,
                       const std::vector<rgb>& palette)
{
    std::vector<std::uint8_t> bytes = backend::encode_png_indexed(pixels, width, height, palette);
    return !bytes.empty() && write_through_scratch(path, bytes.data(), bytes.size(), false, nullptr, nullptr);
}

} // namespace pc
