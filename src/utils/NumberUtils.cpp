/*
 * Pads a number's text with zeros on the left.
 */
#include "utils/NumberUtils.h"

#include "engine/core/Value.h"

std::string NumberUtils::numberFormat(double number, std::size_t length) {
    std::string text = eng::numberToText(number);
    // The test also keeps the unsigned subtraction from wrapping when the text is longer than
    // `length`.
    if (text.size() < length) text.insert(0, length - text.size(), '0');
    return text;
}
