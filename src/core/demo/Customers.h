#pragma once
// Customers of the demo bank: people, businesses and the other banks, with
// identity numbers, three addresses (some outside the bank's area),
// due-diligence scores and data updates.
namespace mirel::demo {

struct DemoContext;
class DemoRandom;

void MakeCustomers(DemoContext& ctx, int count);

// A customer of the given office for a new account (never a bank).
int PickCustomer(DemoContext& ctx, DemoRandom& r, int office);

} // namespace mirel::demo
