// Which happy-hour price rows are in force. A row at ₹0 is not one: it is
// what an added slot holds until the owner prices it (and what the device
// read once made up for every category). A length whose happy-hour price is
// ₹0 has none: the counter prices it by its regular tier, as outside happy
// hours, and works out none for it from another length's row; it is not
// offered at ₹0 anywhere else either.

export function isHappyHourPriceInForce(row: { price: unknown }): boolean {
  return Number(row.price) > 0;
}
