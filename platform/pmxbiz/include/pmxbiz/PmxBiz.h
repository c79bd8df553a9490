#pragma once
// The system-information provider of the local databases and the product's version.

#include <string>

namespace pmxbiz {

// The life of the database system-information provider (see SystemInfoProvider) in this process.
// The provider needs nothing set up beforehand: its key directory is found on first use and each
// key is read from its own file when asked for, so neither call changes what it answers.
void InitDBSysInfoProvider();
void UninitDBSysInfoProvider();

// The product version as set by the build ("1.0.0").
std::string GetProductVersion();

} // namespace pmxbiz
