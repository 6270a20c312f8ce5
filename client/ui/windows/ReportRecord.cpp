#include "ReportRecord.h"

ReportRecord::~ReportRecord() = default;
