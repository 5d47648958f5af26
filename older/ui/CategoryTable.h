#pragma once

// The category table lives in the data layer, which the command-line tool shares.
#include "older/data/CategoryTable.h"

namespace orvoini {

using older::Category;
using older::CategoryAt;
using older::CategoryName;
using older::FindCategory;
using older::kCategoryCount;
using older::kNoCategory;
using older::kSuperAttackCategory;

}  // namespace orvoini
