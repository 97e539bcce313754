import { beforeAll, describe, expect, it } from "vitest";
import { cafeTime } from "./harness/clock";
import { createE2ESession } from "./harness/e2e-session";
import { selectRows } from "./harness/seed";
import { dismissToasts, foodRow, openSignedIn, seedFood, toastNamed } from "./food-fixtures";

// The inventory page over the real SQL bridge: low stock strictly below the
// minimum, the alert following the tab while the reorder list follows the
// whole inventory, whole-unit stock changes, refused batch details, a batch
// that raises the stock once, a refused removal that changes nothing, and the printed report.

const e2e = createE2ESession({ mode: "desktop" });
const page = () => e2e.page;
const ids = { cola: "", chips: "", candy: "", water: "", pizza: "", popcorn: "", pasta: "" };

beforeAll(async () => {
  const d = e2e.driver;
  ids.cola = await seedFood(d, { name: "Cola", price: "40", costPrice: "25", currentStock: 10 });
  ids.chips = await seedFood(d, {
    name: "<b>Chips</b>",
    price: "20",
    currentStock: 9,
    supplier: "Snack Co",
    expiryDate: "2026-12-16",
  });
  ids.candy = await seedFood(d, { name: "Candy", price: "5", currentStock: 20, minStockLevel: 5 });
  ids.water = await seedFood(d, {
    name: "Free Water",
    price: "0",
    costPrice: "5",
    currentStock: 50,
  });
  ids.pizza = await seedFood(d, { name: "Pizza", price: "120", category: "made-to-order" });
  ids.popcorn = await seedFood(d, { name: "Popcorn", price: "30", inInventory: 0 });
  ids.pasta = await seedFood(d, { name: "Pasta", category: "made-to-order", inInventory: 0 });
  await page().clock.install({ time: cafeTime("2026-12-15T10:00") });
  await openSignedIn(e2e, "/inventory", "page-inventory");
  await page().getByTestId(`row-inventory-${ids.cola}`).waitFor();
});

const text = (testId: string) => page().getByTestId(testId).textContent();
const stockOf = async (id: string) => (await foodRow(e2e.driver, id)).current_stock;

async function openStock(kind: "add" | "remove", id: string, quantity: string): Promise<void> {
  await page().getByTestId(`button-${kind}-stock-${id}`).click();
  await page().getByTestId("dialog-adjust-stock").waitFor();
  await page().getByTestId("input-stock-quantity").fill(quantity);
}

describe("inventory", () => {
  it("stock at the minimum is in stock; one below is low, in the alert and on the reorder list", async () => {
    expect(await text(`text-status-${ids.cola}`)).toBe("In Stock");
    expect(await text(`text-status-${ids.chips}`)).toBe("Low Stock");
    expect(await text("alert-low-stock")).toBe(
      "Low Stock Warning: 1 item below minimum quantity - <b>Chips</b>",
    );
    expect(await page().locator("[data-testid^='reorder-item-']").count()).toBe(1);
    expect(await text(`reorder-item-${ids.chips}`)).toContain(
      "<b>Chips</b> Need: 1 more units (Supplier: Snack Co)",
    );
    expect(await text("alert-expiring")).toBe(
      "Expiring Soon: 1 item expiring within 7 days - <b>Chips</b>",
    );
  });

  it("shows margins, and a price of 0 has no margin", async () => {
    expect(await text(`text-profit-${ids.cola}`)).toBe("₹15.00 (37.5%)");
    expect(await text(`text-profit-${ids.water}`)).toBe("₹-5.00 (-)");
    expect(await text(`text-profit-${ids.candy}`)).toBe("-");
  });

  it("made-to-order rows have no stock figures or stock buttons", async () => {
    expect(await text(`text-min-quantity-${ids.pizza}`)).toBe("-");
    expect(await text(`text-available-quantity-${ids.pizza}`)).toBe("-");
    expect(await text(`text-status-${ids.pizza}`)).toBe("Not Tracked");
    expect(await page().getByTestId(`button-add-stock-${ids.pizza}`).count()).toBe(0);
    expect(await page().getByTestId(`button-delete-${ids.pizza}`).count()).toBe(1);
  });

  it("the Made to Order tab hides the low-stock alert but keeps the reorder list", async () => {
    await page().getByRole("tab", { name: "Made to Order" }).click();
    await page().getByTestId(`row-inventory-${ids.cola}`).waitFor({ state: "detached" });
    expect(await page().getByTestId("alert-low-stock").count()).toBe(0);
    expect(await page().getByTestId(`reorder-item-${ids.chips}`).isVisible()).toBe(true);
    await page().getByRole("tab", { name: "All Items" }).click();
    await page().getByTestId(`row-inventory-${ids.cola}`).waitFor();
  });

  it("refuses 0 and negative quantities and cannot confirm an empty one", async () => {
    // "1e309" is a quantity the number field cannot read: refused, not taken as empty.
    for (const quantity of ["0", "-3", "1e309"]) {
      await openStock("add", ids.candy, quantity);
      await page().getByTestId("button-confirm-adjust").click();
      expect(await toastNamed(page(), "Invalid Quantity")).toMatchObject({
        description: "Please enter a valid positive number",
        destructive: true,
      });
      await page().getByTestId("input-stock-quantity").fill("");
      expect(await page().getByTestId("button-confirm-adjust").isDisabled()).toBe(true);
      await page().getByTestId("button-cancel-adjust").click();
      await dismissToasts(page());
    }
    expect(await stockOf(ids.candy)).toBe(20);
  });

  it.each([
    ["a negative cost", { "input-batch-cost-price": "-1" }, "Cost price cannot be negative"],
    [
      "a cost with more than two decimals",
      { "input-batch-cost-price": "12.345" },
      "Cost price: Amounts take at most two decimals (rupees and paise)",
    ],
    [
      "a cost the number field cannot read",
      { "input-batch-cost-price": "1e309" },
      "Cost price: Please enter the amount as a number, such as 250 or 99.50",
    ],
    [
      "an expiry after 2100",
      { "input-batch-expiry-date": "9999-12-31" },
      "Please enter an expiry date between 01 Jan 2000 and 31 Dec 2100",
    ],
  ])("refuses an add with %s and records nothing", async (_case, fields, message) => {
    await openStock("add", ids.candy, "4");
    for (const [testId, value] of Object.entries(fields)) {
      await page().getByTestId(testId).fill(value);
    }
    await page().getByTestId("button-confirm-adjust").click();
    expect(await toastNamed(page(), "Error")).toMatchObject({
      description: message,
      destructive: true,
    });
    expect(await page().getByTestId("dialog-adjust-stock").isVisible()).toBe(true);
    await page().getByTestId("button-cancel-adjust").click();
    await dismissToasts(page());
    expect(await stockOf(ids.candy)).toBe(20);
    expect(await selectRows(e2e.driver, "SELECT * FROM stock_batches")).toEqual([]);
  });

  it('"2.5" is refused as a stock quantity; "2" adds 2 units, says 2, and records no batch', async () => {
    await openStock("add", ids.candy, "2.5");
    await page().getByTestId("button-confirm-adjust").click();
    expect(await toastNamed(page(), "Invalid Quantity")).toMatchObject({
      description: "A stock quantity is a whole number",
      destructive: true,
    });
    expect(await page().getByTestId("dialog-adjust-stock").isVisible()).toBe(true);
    expect(await stockOf(ids.candy)).toBe(20);
    await dismissToasts(page());
    await page().getByTestId("input-stock-quantity").fill("2");
    await page().getByTestId("button-confirm-adjust").click();
    expect((await toastNamed(page(), "Stock Updated")).description).toBe("Added 2 units");
    await page().getByTestId("dialog-adjust-stock").waitFor({ state: "detached" });
    expect(await stockOf(ids.candy)).toBe(22);
    await expect.poll(() => text(`text-available-quantity-${ids.candy}`)).toBe("22");
    expect(await selectRows(e2e.driver, "SELECT * FROM stock_batches")).toEqual([]);
    await dismissToasts(page());
  });

  it("an add with an expiry records one batch and raises the stock once", async () => {
    await openStock("add", ids.chips, "5");
    // Cost and supplier come from the item; this item has only a supplier.
    expect(await page().getByTestId("input-batch-supplier").inputValue()).toBe("Snack Co");
    expect(await page().getByTestId("input-batch-cost-price").inputValue()).toBe("");
    await page().getByTestId("input-batch-expiry-date").fill("2027-01-31");
    await page().getByTestId("button-confirm-adjust").click();
    expect((await toastNamed(page(), "Stock Updated")).description).toBe("Added 5 units");
    expect(await stockOf(ids.chips)).toBe(14);
    const batches = await selectRows(e2e.driver, "SELECT * FROM stock_batches");
    expect(batches).toEqual([
      expect.objectContaining({
        food_item_id: ids.chips,
        quantity: 5,
        cost_price: "0",
        supplier: "Snack Co",
        expiry_date: "2027-01-31",
        notes: null,
      }),
    ]);
    // No longer low: the alert and the reorder card go.
    await page().getByTestId("alert-low-stock").waitFor({ state: "detached" });
    expect(await page().locator("[data-testid^='reorder-item-']").count()).toBe(0);
    await dismissToasts(page());
  });

  it("removing more than the stock holds fails and changes nothing", async () => {
    await openStock("remove", ids.candy, "100");
    await page().getByTestId("button-confirm-adjust").click();
    expect(await toastNamed(page(), "Error")).toMatchObject({
      description: "Failed to update stock",
      destructive: true,
    });
    expect(await page().getByTestId("dialog-adjust-stock").isVisible()).toBe(true);
    expect(await stockOf(ids.candy)).toBe(22);
    await page().getByTestId("input-stock-quantity").fill("22");
    await page().getByTestId("button-confirm-adjust").click();
    expect((await toastNamed(page(), "Stock Updated")).description).toBe("Removed 22 units");
    expect(await stockOf(ids.candy)).toBe(0);
    await dismissToasts(page());
  });

  it("the add dialog offers trackable items not in inventory and stays open after adding", async () => {
    await page().getByTestId("button-add-from-food").click();
    const dialog = page().getByTestId("dialog-add-from-food");
    await dialog.waitFor();
    expect(await dialog.locator("[data-testid^='item-available-']").count()).toBe(1);
    expect(await text(`text-available-price-${ids.popcorn}`)).toBe("₹30");
    await page().getByTestId(`button-add-to-inventory-${ids.popcorn}`).click();
    expect((await toastNamed(page(), "Added to Inventory")).description).toBe(
      "Popcorn has been added to inventory",
    );
    await expect
      .poll(() => dialog.textContent())
      .toContain("All food items are already in inventory!");
    expect((await foodRow(e2e.driver, ids.popcorn)).in_inventory).toBe(1);
    await page().getByTestId("button-close-add-dialog").click();
    // The next step opens another dialog: this one must be gone first, not
    // still in its closing animation.
    await dialog.waitFor({ state: "detached" });
    await page().getByTestId(`row-inventory-${ids.popcorn}`).waitFor();
    await dismissToasts(page());
  });

  it("taking an item out keeps it in the catalogue with its stock", async () => {
    await page().getByTestId(`button-delete-${ids.cola}`).click();
    expect(await text("dialog-remove-from-inventory")).toContain(
      'Are you sure you want to remove "Cola" from inventory?',
    );
    await page().getByTestId("button-confirm-remove").click();
    expect((await toastNamed(page(), "Removed from Inventory")).description).toBe(
      "Cola has been removed from inventory",
    );
    await page().getByTestId(`row-inventory-${ids.cola}`).waitFor({ state: "detached" });
    expect(await foodRow(e2e.driver, ids.cola)).toMatchObject({
      in_inventory: 0,
      current_stock: 10,
    });
    await dismissToasts(page());
  });

  it("prints the shown tab's report from a hidden frame, names as literal text", async () => {
    // Record what the frame holds when its print dialog is asked for.
    await page().evaluate(() => {
      const w = window as unknown as { printed: { html: string; bold: number }[] };
      w.printed = [];
      new MutationObserver((changes) => {
        for (const change of changes) {
          for (const node of change.addedNodes) {
            if (!(node instanceof HTMLIFrameElement) || !node.contentWindow) continue;
            const frame = node.contentWindow;
            frame.print = () => {
              const doc = frame.document;
              w.printed.push({ html: doc.body.innerHTML, bold: doc.querySelectorAll("b").length });
            };
          }
        }
      }).observe(document.body, { childList: true });
    });
    await page().getByRole("tab", { name: "Trackable Only" }).click();
    await page().getByTestId(`row-inventory-${ids.pizza}`).waitFor({ state: "detached" });
    await page().getByTestId("button-export-inventory-pdf").click();
    const printed = () =>
      page().evaluate(
        () => (window as unknown as { printed: { html: string; bold: number }[] }).printed,
      );
    await expect.poll(async () => (await printed()).length).toBe(1);
    const [report] = await printed();
    expect(report!.bold).toBe(0);
    expect(report!.html).toContain("<td>&lt;b&gt;Chips&lt;/b&gt;</td>");
    expect(report!.html).toContain("Generated by admin · ");
    expect(report!.html).not.toContain("Pizza");
    await expect.poll(() => page().locator("iframe").count()).toBe(0);
  });

  it("an empty tab shows its card and exports nothing", async () => {
    await page().getByRole("tab", { name: "Made to Order" }).click();
    await page().getByTestId(`button-delete-${ids.pizza}`).click();
    await page().getByTestId("button-confirm-remove").click();
    await page().getByText("No items in this category").waitFor();
    await dismissToasts(page());
    await page().getByTestId("button-export-inventory-pdf").click();
    expect(await toastNamed(page(), "No inventory data")).toMatchObject({
      description: "There are no inventory items to export.",
      destructive: true,
    });
    expect(await page().locator("iframe").count()).toBe(0);
  });
});
