// The categories offered when recording an expense, in the order shown.

export const expenseCategories = [
  "Equipment Maintenance",
  "Equipment Purchase",
  "Food/Beverage Purchase",
  "Utilities (Electricity)",
  "Utilities (Internet)",
  "Utilities (Water)",
  "Staff Salary",
  "Game Licenses",
  "Marketing",
  "Rent",
  "Repairs",
  "Supplies",
  "Other",
] as const;
