#pragma once
// Checks what an input line holds: while the user types (IsValidInput) and as a whole value
// when the user leaves the line or closes the dialog (Valid).

#include <cstdint>
#include <string>
#include <string_view>

class TValidator {
public:
    TValidator() = default;
    virtual ~TValidator();
    TValidator(const TValidator &) = delete;
    TValidator &operator=(const TValidator &) = delete;

    uint16_t Status = 0;
    uint16_t Options = 0;

    // S is the whole text the line would hold after a key. A validator may complete S (unless
    // SuppressFill); false refuses the key. The base accepts everything.
    virtual bool IsValidInput(std::string &S, bool SuppressFill);
    // The whole-value test. The base accepts everything.
    virtual bool IsValid(std::string_view S);
    // Why a value was refused, in the words of the error box; empty when there is nothing to say.
    virtual std::string ErrorText() const;
    // Tells the user why a value was refused: ErrorText in an error box, unless it is empty.
    virtual void Error();
    // IsValid(S); when that fails, Error() and false.
    bool Valid(std::string_view S);
};
