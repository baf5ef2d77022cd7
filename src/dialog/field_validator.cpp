#include "dialog/field_validator.h"

#include "tv/char_set.h"
#include "tv/filter_validator.h"
#include "tv/range_validator.h"

std::unique_ptr<TValidator> MakeFieldValidator(const TFieldCheck &Check) {
    switch (Check.Kind) {
    case TCheckKind::CharSet:
        return std::make_unique<TFilterValidator>(TCharSet(Check.Chars));
    case TCheckKind::Range:
        return std::make_unique<TRangeValidator>(Check.Min, Check.Max);
    case TCheckKind::None:
        break;
    }
    return nullptr;
}
