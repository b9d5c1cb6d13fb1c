/*
 * Defines the throne's five decrees and the pool of imperial orders, with the lookups and the pay
 * rule over them. Each decree carries three answers. Each answer carries up to three display rows,
 * and its fxCount says how many are filled; these rows are text for the player, not the rules.
 * Callers find a decree by its text id with decreeById, then an answer within it with choiceOf. An
 * imperial order pairs a good with a port, and imperialOrderPay prices one unit from the good's
 * catalogue price and that port's factor.
 */
#include "catalogue/decrees_tables.hpp"

#include "catalogue/catalogue.hpp"
#include "util/rounding.hpp"

namespace qm {

// Every decree's worst field names one of its own answer ids: refuse, pay, sell, ignore and
// decline. Every answer's closing count equals the rows written above it, 2 or 3. Keep both true
// when editing, since begin and end read only fxCount rows. Answer ids repeat across decrees, as
// gold does under both the birthday and the admiral, so an answer is unique only within its
// decree.
const std::array<DecreeDef, DECREE_COUNT> DECREES = {{
    {"silk",
     "The Silk Monopoly",
     "refuse",
     "By order of the Jade Throne, all silk leaving Kesh Amar shall pass through the Imperial Bureau of Looms. "
     "Governor Hesu offers your house a licence before the decree is read in the markets. Your rivals have not yet "
     "heard.",
     {{{"buy",
        "Buy the licence",
        "Pay the Bureau now and become the only house allowed to export Kesh silk this season.",
        {{{"Treasury", "− 4,000", "bad"},
          {"Silk buy price at Kesh, 30 days", "▼ 30%", "good"},
          {"Imperial favour", "▲ +10", "good"}}},
        3},
       {"refuse",
        "Politely decline",
        "Keep your gold and trade silk through the free ports while prices climb.",
        {{{"Treasury", "± 0", "neutral"},
          {"Silk price everywhere, 30 days", "▲ 18%", "neutral"},
          {"Imperial favour", "▼ −5", "bad"}}},
        3},
       {"smuggle",
        "Smuggle through Ostrava",
        "Route silk past the Bureau with Queen Ilsa. Very profitable if you are not caught.",
        {{{"Contraband silk at Ostrava, 30 days", "▼ 40%", "good"},
          {"Seizure per voyage with contraband", "25%", "bad"},
          {"If seized", "cargo lost · favour −30", "bad"}}},
        3}}}},
    {"salt",
     "The Salt Tax",
     "pay",
     "The Imperial Treasury lays a levy on every measure of salt sold under the Emperor’s peace. Collectors will stand "
     "at every quay but Ostrava’s.",
     {{{"pay",
        "Pay the tax",
        "Accept the levy for a season and keep your name clean.",
        {{{"Tax per salt sold outside Ostrava, 30 days", "− 5 gold", "bad"}, {"Imperial favour", "▲ +4", "good"}}},
        2},
       {"ostrava",
        "Move the salt trade to Ostrava",
        "Queen Ilsa will take every sack you bring, no questions and no collectors.",
        {{{"Salt price at Ostrava, 30 days", "▲ ×2.6", "good"},
          {"Tax elsewhere, 30 days", "− 5 gold", "bad"},
          {"Imperial favour", "▼ −6", "bad"}}},
        3},
       {"exempt",
        "Buy an exemption",
        "A sealed writ from the Treasury spares your house the levy.",
        {{{"Treasury", "− 1,500", "bad"}, {"Salt tax", "none", "good"}, {"Imperial favour", "▲ +2", "good"}}},
        3}}}},
    {"birthday",
     "The Emperor’s Birthday",
     "sell",
     "The Jade Emperor turns another year. Every great house is expected to send a gift worthy of the throne, and the "
     "festival crowds will pay dearly for silk.",
     {{{"donate",
        "Donate 100 silk",
        "Send a hundred bolts from your Kontor to the palace.",
        {{{"Silk from the Kontor", "− 100", "bad"}, {"Imperial favour", "▲ +15", "good"}}},
        2},
       {"gold",
        "Send a purse of gold",
        "A lesser gift, but a gift.",
        {{{"Treasury", "− 2,500", "bad"}, {"Imperial favour", "▲ +6", "good"}}},
        2},
       {"sell",
        "Sell at the festival premium",
        "Keep your silk for the crowds and send only good wishes.",
        {{{"Silk price at Kesh and Lumeth, 12 days", "▲ 35%", "good"}, {"Imperial favour", "▼ −4", "bad"}}},
        2}}}},
    {"famine",
     "Famine at Tirek",
     "ignore",
     "The frontier harvest has failed and Commander Vael’s garrison is on half rations. The throne asks the merchant "
     "houses for grain.",
     {{{"cost",
        "Deliver grain at cost",
        "Take a contract for 150 grain to Tirek Hold, paid at 24 gold each.",
        {{{"Contract: 150 grain to Tirek in 45 days", "24 each", "neutral"},
          {"Favour on delivery", "▲ +12", "good"},
          {"Favour if you fail", "▼ −10", "bad"}}},
        3},
       {"gouge",
        "Sell at famine prices",
        "Hungry soldiers pay whatever is asked.",
        {{{"Grain price at Tirek, 30 days", "▲ 60%", "good"}, {"Imperial favour", "▼ −8", "bad"}}},
        2},
       {"ignore",
        "Stay out of it",
        "Tirek is far away and the storms are bad.",
        {{{"Treasury", "± 0", "neutral"}, {"Imperial favour", "▼ −3", "bad"}}},
        2}}}},
    {"admiral",
     "The Admiral’s Request",
     "decline",
     "The Admiral of the Jade Fleet is hunting pirates in the southern sea and wants hulls. In return he offers a "
     "charter of safe passage under imperial colours.",
     {{{"lend",
        "Lend your best ship",
        "Your largest docked, empty ship sails with the fleet for 30 days.",
        {{{"Best ship away", "30 days", "bad"},
          {"Safe-passage charter: pirate risk, 120 days", "▼ 70%", "good"},
          {"Imperial favour", "▲ +8", "good"}}},
        3},
       {"gold",
        "Pay for a hull instead",
        "Gold builds ships too.",
        {{{"Treasury", "− 3,000", "bad"}, {"Imperial favour", "▲ +4", "good"}}},
        2},
       {"decline",
        "Decline",
        "Your ships have cargo to carry.",
        {{{"Treasury", "± 0", "neutral"}, {"Imperial favour", "▼ −6", "bad"}}},
        2}}}},
}};

// Scans the five decrees in order, comparing text ids; an unknown id gives nullptr. The pointer
// refers into the static table, so it stays valid for the whole program.
const DecreeDef* decreeById(std::string_view id) {
  for (const DecreeDef& d : DECREES)
    if (d.id == id) return &d;
  return nullptr;
}

// Searches only inside the given decree, which is what keeps a repeated answer id such as gold
// unambiguous. An id the decree lacks gives nullptr.
const DecreeChoiceDef* choiceOf(const DecreeDef& decree, std::string_view choice) {
  for (const DecreeChoiceDef& c : decree.choices)
    if (c.id == choice) return &c;
  return nullptr;
}

// Nine good-and-port pairs, three each for Kesh, Tirek and Jadeport. A good may appear more than
// once, as iron and wine do, but never twice at the same port.
const std::array<ImperialOrder, IMPERIAL_ORDER_COUNT> IMPERIAL_ORDER_POOL = {{
    {GoodId::glass, PortId::kesh},
    {GoodId::dyes, PortId::kesh},
    {GoodId::grain, PortId::tirek},
    {GoodId::salt, PortId::tirek},
    {GoodId::wine, PortId::tirek},
    {GoodId::iron, PortId::kesh},
    {GoodId::spice, PortId::jadeport},
    {GoodId::iron, PortId::jadeport},
    {GoodId::wine, PortId::jadeport},
}};

// Multiplies the good's sell price by the port's factor for that good and by
// IMPERIAL_ORDER_PREMIUM, and rounds once at the end. With a sell price of 80 and a factor of 1, a
// unit pays 80 × 1.6 = 128.
double imperialOrderPay(const ImperialOrder& order) {
  return roundHalfUp(good(order.good).sell * port(order.port).mods.factorOf(order.good) * IMPERIAL_ORDER_PREMIUM);
}

}  // namespace qm
