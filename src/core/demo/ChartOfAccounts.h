#pragma once
// The demo bank's chart of accounts: one declaration per account, from which
// `perkiraan` is written and the generator finds its product accounts. A
// mapping to the statement forms' lines can be attached to these codes.
#include <QString>
#include <vector>

namespace mirel::demo {

enum class Normal : char { Debit = 'D', Credit = 'K' };

struct AccountDecl {
    const char* code;
    const char* name;
    const char* parent;  // "" at the top
    bool detail;         // g_or_d 'D' when true, else 'G'
    Normal normal;       // d_or_k
    const char* type;    // type_perk
};

// Every account, parents before their children.
const std::vector<AccountDecl>& DemoChart();

// The side stored in `d_or_k`. Asset accounts are kept on the debit side, so
// the allowances, unamortised fees and depreciation read as negative amounts
// and the statement lines of the assets add up; the ledger still posts them on
// their own (credit) side.
const char* StoredSide(const AccountDecl& account);

// Index of an account in DemoChart(); throws std::logic_error for an unknown code.
int AccountIndex(const char* code);
// Depth in the chart: 0 for a top account.
int AccountLevel(int index);

// Accounts the generator posts to.
namespace acct {
inline constexpr const char* Cash = "10101";
inline constexpr const char* PlacementGiro = "10201";
inline constexpr const char* PlacementSavings = "10202";
inline constexpr const char* PlacementDeposit = "10203";
inline constexpr const char* LoanWorkingCapital = "10301";
inline constexpr const char* LoanInvestment = "10302";
inline constexpr const char* LoanConsumer = "10303";
inline constexpr const char* LoanUnamortisedFee = "10304";
inline constexpr const char* LoanUnamortisedCost = "10305";
inline constexpr const char* AccruedLoanInterest = "10401";
inline constexpr const char* AccruedPlacementInterest = "10402";
inline constexpr const char* LoanAllowance = "10501";
inline constexpr const char* PlacementAllowance = "10502";
inline constexpr const char* Foreclosed = "10601";
inline constexpr const char* Land = "10701";
inline constexpr const char* Equipment = "10702";
inline constexpr const char* EquipmentDepreciation = "10703";
inline constexpr const char* Buildings = "10704";
inline constexpr const char* BuildingsDepreciation = "10705";
inline constexpr const char* Vehicles = "10706";
inline constexpr const char* VehiclesDepreciation = "10707";
inline constexpr const char* Software = "10801";
inline constexpr const char* SoftwareAmortisation = "10802";
inline constexpr const char* PrepaidRent = "10901";
inline constexpr const char* Stationery = "10902";
inline constexpr const char* OperatingAdvances = "10991";
inline constexpr const char* InsuranceClaims = "10992";
inline constexpr const char* TaxPayable = "20101";
inline constexpr const char* IncomeTaxPayable = "20102";
inline constexpr const char* PremiumPayable = "20103";
inline constexpr const char* SavingsGeneral = "20201";
inline constexpr const char* SavingsStudent = "20202";
inline constexpr const char* Deposit1 = "20301";
inline constexpr const char* Deposit3 = "20302";
inline constexpr const char* Deposit6 = "20303";
inline constexpr const char* Deposit12 = "20304";
inline constexpr const char* BankSavings = "20401";
inline constexpr const char* BankDeposits = "20402";
inline constexpr const char* InterOffice = "20501";
inline constexpr const char* EmployeeBenefits = "20602";
inline constexpr const char* HeldForThirdParties = "20691";
inline constexpr const char* SecurityDeposits = "20692";
inline constexpr const char* PaidInCapital = "30101";
inline constexpr const char* CapitalAddedThisYear = "30102";
inline constexpr const char* RetainedEarnings = "30201";
inline constexpr const char* DividendsThisYear = "30202";
inline constexpr const char* AppropriatedThisYear = "30203";
inline constexpr const char* GeneralReserve = "30301";
inline constexpr const char* GeneralReserveThisYear = "30302";
inline constexpr const char* PurposeReserve = "30303";
inline constexpr const char* PurposeReserveThisYear = "30304";
inline constexpr const char* LoanInterestIncome = "40101";
inline constexpr const char* PlacementInterestIncome = "40102";
inline constexpr const char* FeeIncome = "40103";
inline constexpr const char* WrittenOffRecoveries = "40201";
inline constexpr const char* SavingsInterestExpense = "50101";
inline constexpr const char* DepositInterestExpense = "50102";
inline constexpr const char* CostAmortisation = "50105";
inline constexpr const char* AllowanceExpense = "50201";
inline constexpr const char* SalaryExpense = "50301";
inline constexpr const char* DepreciationExpense = "50302";
inline constexpr const char* PremiumExpense = "50303";
inline constexpr const char* RentExpense = "50304";
inline constexpr const char* StationeryExpense = "50305";
inline constexpr const char* IncomeTaxExpense = "50401";
inline constexpr const char* WrittenOffLoans = "70101";
inline constexpr const char* DeferredInterest = "70102";
inline constexpr const char* WrittenOffContra = "70201";
inline constexpr const char* DeferredInterestContra = "70202";
} // namespace acct

// An account of the year's changes and the account the year-end closing
// moves its balance to.
struct YearEndTransfer {
    const char* from;
    const char* to;
};
const std::vector<YearEndTransfer>& YearEndTransfers();

// type_perk values
inline constexpr const char* kTypeIncome = "PENDAPATAN";
inline constexpr const char* kTypeExpense = "BIAYA";
inline constexpr const char* kTypeOffBalance = "ADMINISTRATIF";

} // namespace mirel::demo
