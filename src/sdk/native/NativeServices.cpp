// The current gallery, share and address services: the local ones unless the app or a test
// sets others.
#include "sdk/native/IGalleryService.h"
#include "sdk/native/IShareService.h"
#include "sdk/native/IUrlOpener.h"
#include "sdk/native/LocalGalleryService.h"
#include "sdk/native/LocalShareService.h"
#include "sdk/native/LocalUrlOpener.h"

namespace sdk {
namespace {

template <class I>
I*& CurrentOf() {
  static I* current = nullptr;
  return current;
}

}  // namespace

IGalleryService& IGalleryService::Current() {
  static LocalGalleryService local;
  return CurrentOf<IGalleryService>() != nullptr ? *CurrentOf<IGalleryService>() : local;
}
void IGalleryService::SetCurrent(IGalleryService* service) { CurrentOf<IGalleryService>() = service; }

IShareService& IShareService::Current() {
  static LocalShareService local;
  return CurrentOf<IShareService>() != nullptr ? *CurrentOf<IShareService>() : local;
}
void IShareService::SetCurrent(IShareService* service) { CurrentOf<IShareService>() = service; }

IUrlOpener& IUrlOpener::Current() {
  static LocalUrlOpener local;
  return CurrentOf<IUrlOpener>() != nullptr ? *CurrentOf<IUrlOpener>() : local;
}
void IUrlOpener::SetCurrent(IUrlOpener* opener) { CurrentOf<IUrlOpener>() = opener; }

}  // namespace sdk
