#pragma once
// The framework's validator that does what a field's check says: a filter of its characters,
// or a range.

#include <memory>

#include "fields/field_check.h"
#include "tv/validator.h"

// Nothing for a field without a check.
std::unique_ptr<TValidator> MakeFieldValidator(const TFieldCheck &Check);
