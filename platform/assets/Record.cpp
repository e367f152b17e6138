#include "platform/assets/Record.h"

#include "platform/assets/RecordKind.h"

namespace larivex {

Record::Record() : kind_(&RecordKind::None()) {}

Record::~Record() = default;

}  // namespace larivex
