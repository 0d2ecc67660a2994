// The values an enumeration may take, for code that reads them from outside (automation): a
// specialisation beside the enum names its first and last member, and a value outside them is
// refused rather than wrapped into some other member.
//
//   template <> struct wh::EnumBounds<ImageType> {
//     static constexpr ImageType first = ImageType::Simple, last = ImageType::Filled;
//   };
#pragma once

namespace wh {

template <class E>
struct EnumBounds {};

}  // namespace wh
