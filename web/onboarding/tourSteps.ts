// The guided tour's 21 steps, in order. Each points at a tour target placed
// by the header, the sidebar, the seat dashboard or the food and inventory
// pages; a step whose target is not on the current page is passed over.

import type { TourStep } from "./TourProvider";

export const tourSteps: readonly TourStep[] = [
  {
    target: "take-tour-button",
    placement: "bottom",
    content:
      "Welcome to Korvinel Gaming! This short tour shows you the key features of the POS. Press this button at any time to take it again.",
  },
  {
    target: "sidebar-toggle",
    placement: "right",
    content:
      "This button opens and closes the sidebar, which leads to the Dashboard, History, Analytics, Settings and more.",
  },
  {
    target: "sidebar-dashboard",
    placement: "right",
    content:
      "The Dashboard is your control centre: every device by category, with real-time booking management.",
  },
  {
    target: "category-cards",
    placement: "bottom",
    content:
      "The category cards show available and occupied seats. Green means available, and running sessions show their live timers.",
  },
  {
    target: "add-booking-button",
    placement: "right",
    content:
      'The "+" of a category card creates a booking: a walk-in that starts now, an advance booking for later, or happy hours at special prices.',
  },
  {
    target: "view-toggle",
    placement: "bottom",
    content: "Switch between the table view and the card view of the bookings.",
  },
  {
    target: "booking-table",
    placement: "top",
    content:
      "The booking table lists the active sessions with their countdowns. From here you extend, pause or resume, add food and end a session.",
  },
  {
    target: "calculate-button",
    placement: "top",
    content:
      "Select finished sessions with their check boxes, then Calculate shows the total including food orders, for several customers at once.",
  },
  {
    target: "payment-button",
    placement: "top",
    content:
      "Payment records how the customers paid, Cash or UPI. For mixed payments use Split Payment.",
  },
  {
    target: "refresh-button",
    placement: "top",
    content:
      "Refresh moves completed bookings into History and keeps the dashboard to the active sessions. Use it after marking payments.",
  },
  {
    target: "sidebar-food",
    placement: "right",
    content:
      "The Food page manages the menu items with price, cost price and category (Trackable or Made to Order); they can be added to bookings.",
  },
  {
    target: "add-food-button",
    placement: "left",
    content:
      '"Add Food Item" creates a menu item with its name, selling price, cost price, supplier and minimum stock. Trackable items can be stock-managed.',
  },
  {
    target: "food-items-grid",
    placement: "top",
    content:
      "The menu items as cards with name, price, cost and profit, category and expiry date. Each card can be edited or deleted.",
  },
  {
    target: "sidebar-inventory",
    placement: "right",
    content:
      "The Inventory page tracks the stock of trackable items, with low-stock alerts and expiry dates.",
  },
  {
    target: "add-to-inventory-button",
    placement: "left",
    content:
      "Add items from the Food page to the inventory. Only trackable items need stock tracking.",
  },
  {
    target: "inventory-tabs",
    placement: "top",
    content: "Filter the inventory: all items, trackable only, or made to order.",
  },
  {
    target: "inventory-table",
    placement: "top",
    content:
      "The inventory table shows stock, minimum levels, margins and status. Items below their minimum are red; stock changes and supplier details are here too.",
  },
  {
    target: "sidebar-settings",
    placement: "right",
    content: "Settings configures the devices, price tiers, happy hours and more.",
  },
  {
    target: "sidebar-analytics",
    placement: "right",
    content: "Analytics shows revenue trends, device usage and customer insights, with exports.",
  },
  {
    target: "theme-toggle",
    placement: "bottom",
    content: "Switch between light and dark mode; your choice is saved.",
  },
  {
    target: "notification-center",
    placement: "bottom",
    content: "System notifications: expired sessions, low stock and other events.",
  },
];
