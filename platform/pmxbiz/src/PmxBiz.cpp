/*
 * Returns the product version set at build time; the provider's init and uninit calls do nothing.
 */
#include "pmxbiz/PmxBiz.h"

#ifndef KRC_PRODUCT_VERSION
#define KRC_PRODUCT_VERSION "0.0.0"
#endif

namespace pmxbiz {

void InitDBSysInfoProvider() {}

void UninitDBSysInfoProvider() {}

std::string GetProductVersion() { return KRC_PRODUCT_VERSION; }

} // namespace pmxbiz
