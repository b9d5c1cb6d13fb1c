#pragma once
// Calendar, formatting and small catalogue texts shared by rules and screens.
#include <string>
#include <string_view>

#include "catalogue/catalogue.hpp"

namespace qm {

struct CalendarDate {
  int year = FIRST_YEAR;
  int season = 0;
  int seasonDay = 1;
};

CalendarDate calendarOf(double day);
std::string formatGold(double amount);
std::string daysAsHours(double days);
std::string happeningSummary(HappeningId id);
std::string armsSoldAt(ArmsId item);
const FavourTierRow& favourTier(double favour);
std::string lowerCase(std::string_view text);
// "12%" for 0.12: a rate written as round(100 x rate) followed by a percent sign.
std::string percentText(double rate);
// Whole numbers without a decimal point, other numbers in their shortest form.
std::string numberText(double value);

}  // namespace qm
