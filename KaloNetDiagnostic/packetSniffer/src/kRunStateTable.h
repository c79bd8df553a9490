#pragma once
// The state of every run by its name: 0 running, anything else asks its loops to stop.

#include <string>

namespace kRunStateTable {

void setRunState(const std::string &name, int state);
// 0 for a name not in the table.
int getRunState(const std::string &name);

} // namespace kRunStateTable
