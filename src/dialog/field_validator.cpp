#include "dialog/field_validator.h"

#include "tv/char_set.h"
#include "tv/filter_validator.h"
#include "tv/range_validator.h"

namespace {

// The framework's range, with the check's own whole-value test: it also refuses a number too
// long for loading to read back.
class TFieldRangeValidator : public TRangeValidator {
public:
    explicit TFieldRangeValidator(const TFieldCheck &ACheck)
        : TRangeValidator(ACheck.Min, ACheck.Max), Check(ACheck) {}

    bool IsValid(std::string_view S) override { return TakesValue(Check, S); }

private:
    TFieldCheck Check;
};

} // namespace

std::unique_ptr<TValidator> MakeFieldValidator(const TFieldCheck &Check) {
    switch (Check.Kind) {
    case TCheckKind::CharSet:
        return std::make_unique<TFilterValidator>(TCharSet(Check.Chars));
    case TCheckKind::Range:
        return std::make_unique<TFieldRangeValidator>(Check);
    case TCheckKind::None:
        break;
    }
    return nullptr;
}
