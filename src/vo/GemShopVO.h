#pragma once
// One gem pack of the gem shop; a purchase credits total = reward + bonus.
#include <string>
#include <utility>

struct GemShopVO {
    GemShopVO(std::string id, std::string name, double price, double reward, double bonus)
        : id(std::move(id)), name(std::move(name)), price(price), reward(reward), bonus(bonus), total(reward + bonus) {}

    std::string id;
    std::string name;
    double price;
    double reward;
    double bonus;
    double total;
};
