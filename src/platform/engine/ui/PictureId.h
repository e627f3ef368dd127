#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

namespace engine {

/// A picture's name, looked up once when it is given: pictures compare and back ends find
/// their art by a small number (Index) instead of by text each frame. The empty name is no
/// picture.
class PictureId {
  public:
    PictureId() = default;
    PictureId(std::string_view name);  // NOLINT: a name is a picture id
    PictureId(const char* name) : PictureId(std::string_view(name)) {}         // NOLINT
    PictureId(const std::string& name) : PictureId(std::string_view(name)) {}  // NOLINT

    /// 0 for no picture; the names met so far are numbered from 1 in the order first met.
    std::uint32_t Index() const { return index_; }
    bool IsNone() const { return index_ == 0; }
    const std::string& Name() const;
    /// How many indexes are in use, no picture's included: a back end's table of art by index
    /// needs this many entries.
    static std::uint32_t Count();
    /// The picture of an index below Count(); no picture for any other.
    static PictureId OfIndex(std::uint32_t index);

    friend bool operator==(PictureId, PictureId) = default;

  private:
    std::uint32_t index_ = 0;
};

std::ostream& operator<<(std::ostream& out, PictureId id);

}  // namespace engine
