// The help guide's fifteen slides: what each area of the program is for,
// what can be done there and practical tips.

import {
  BarChart3,
  Calculator,
  CalendarClock,
  CheckCircle2,
  Clock,
  CreditCard,
  FileText,
  Gamepad2,
  Gauge,
  Globe,
  History,
  IndianRupee,
  LayoutDashboard,
  ListChecks,
  LogIn,
  MapPin,
  Monitor,
  Package,
  Pause,
  Phone,
  Play,
  Plus,
  Receipt,
  Settings,
  ShieldCheck,
  Sparkles,
  Split,
  Timer,
  TrendingUp,
  UserPlus,
  Users,
  UtensilsCrossed,
  Wallet,
  type LucideIcon,
} from "lucide-react";

export interface GuideFeature {
  icon: LucideIcon;
  text: string;
}

export interface GuideSlide {
  title: string;
  description: string;
  icon: LucideIcon;
  /** Text colour class of the slide's large symbol. */
  iconClass: string;
  content: string;
  features?: GuideFeature[];
  tips?: string[];
}

const f = (icon: LucideIcon, text: string): GuideFeature => ({ icon, text });

export const guideSlides: readonly GuideSlide[] = [
  {
    title: "Welcome to Korvinel Gaming",
    description: "A complete operating guide for your gaming centre",
    icon: Sparkles,
    iconClass: "text-purple-500",
    content:
      "Korvinel Gaming brings counter work, live sessions, food, customers, payments, reports and administration together in one program. This guide explains what each page is for and how to use it well.",
    features: [
      f(LayoutDashboard, "Dashboard: run seats and sessions at the counter"),
      f(BarChart3, "Reports and Analytics: understand takings and trends"),
      f(Settings, "Settings: devices, prices, staff and your profile"),
    ],
    tips: [
      "Use the sidebar to move between areas at any time.",
      'Press "Take Tour" in the header for a quick refresher on the controls.',
    ],
  },
  {
    title: "Dashboard: Your Daily Workspace",
    description: "Monitor devices and start work quickly",
    icon: LayoutDashboard,
    iconClass: "text-blue-500",
    content:
      "The Dashboard is the main counter screen. Its device cards show each category and the status of every seat, so you see at a glance what is free and what is running.",
    features: [
      f(Plus, "Add Booking: start a session from a device card"),
      f(Timer, "Live Timer: every running session counts down"),
      f(Monitor, "Seat Status: free and occupied seats per category"),
      f(Clock, "Alerts: ending sessions are announced with a sound and a message"),
    ],
    tips: [
      "Keep the Dashboard open at the counter during service.",
      "Check the device card before giving a seat to a customer.",
    ],
  },
  {
    title: "Create a Booking",
    description: "Record a customer session correctly",
    icon: Plus,
    iconClass: "text-green-500",
    content:
      "Press Add Booking on a device card and fill in the customer, device, seat, duration and price option. A walk-in starts now; an advance booking takes a future date and time.",
    features: [
      f(Users, "Customer: name and WhatsApp number, used for retention"),
      f(Monitor, "Device: the category and the seat"),
      f(Clock, "Duration: the length that sets the price"),
      f(UserPlus, "Players: the person count for person-count pricing"),
    ],
    tips: [
      "Set your prices in Settings before taking the first booking.",
      "Use the same WhatsApp number for a customer every time.",
    ],
  },
  {
    title: "Manage an Active Session",
    description: "Control a booking while the customer is playing",
    icon: Play,
    iconClass: "text-green-500",
    content:
      "Each booking has its controls: pause or resume the timer, extend the time, add food, record the payment and complete the session.",
    features: [
      f(Pause, "Pause and Resume: stop the clock for a break"),
      f(CalendarClock, "Extend: add time with a preset or your own minutes"),
      f(UtensilsCrossed, "Add Food: attach food and drinks to the booking"),
      f(CheckCircle2, "Complete: end the session when the customer leaves"),
    ],
    tips: [
      "Food added to a booking joins the booking's total.",
      "Check the timer and the payment before clearing a seat.",
    ],
  },
  {
    title: "Payments and Split Payments",
    description: "Record the full amount and payment method",
    icon: IndianRupee,
    iconClass: "text-green-500",
    content:
      "Calculate the total of the session and its food first, then record how the customer paid: Cash, UPI/Online, Card, or a split between them.",
    features: [
      f(Calculator, "Calculate: the session and food total for the selected bookings"),
      f(Wallet, "Payment Method: Cash, UPI/Online or Card"),
      f(Split, "Split Payment: part in one method, part in another"),
      f(CheckCircle2, "Final Status: a booking is Paid before it is archived"),
    ],
    tips: [
      "A single method takes the full amount.",
      "The parts of a split payment add up exactly to the total.",
    ],
  },
  {
    title: "Food and Inventory",
    description: "Manage the menu and attach orders to sessions",
    icon: UtensilsCrossed,
    iconClass: "text-purple-500",
    content:
      "The Food page keeps the menu with prices, availability and stock. Food orders are added from the booking controls and reach the booking totals and the reports.",
    features: [
      f(UtensilsCrossed, "Menu items with selling and cost prices"),
      f(Receipt, "Food on a booking, counted in its total"),
      f(BarChart3, "Food revenue shown in Reports"),
      f(Package, "Inventory and Expenses for stock and costs"),
    ],
    tips: [
      "Keep item names and prices current.",
      "Confirm the quantity when a customer orders several identical items.",
    ],
  },
  {
    title: "History",
    description: "Find past bookings and review completed reservations",
    icon: History,
    iconClass: "text-cyan-500",
    content:
      "History holds completed and archived bookings with their customers, seats, durations, food, payments and totals.",
    features: [
      f(History, "History: every archived booking"),
      f(Users, "Customer details for each visit"),
      f(CreditCard, "Payment records with the method used"),
    ],
    tips: [
      "Look up past transactions here.",
      "Use History to reconcile the counter at the end of the day.",
    ],
  },
  {
    title: "Website Profile",
    description: "Keep the public café information accurate",
    icon: Globe,
    iconClass: "text-blue-500",
    content:
      "The Website Profile is what customers see about your café: name, description, address, contact, map link, opening hours, categories, facilities, games and gallery.",
    features: [
      f(MapPin, "Location: address and map link"),
      f(Phone, "Contact: saved when you leave a field"),
      f(Clock, "Opening Hours: your weekly schedule"),
      f(Gamepad2, "Content: categories, facilities, games and gallery"),
    ],
    tips: [
      "Leave a contact field after editing it so that the autosave runs.",
      "A change of the café name needs the administrator's confirmation.",
    ],
  },
  {
    title: "Settings: Devices and Pricing",
    description: "Configure the rules used by new bookings",
    icon: Settings,
    iconClass: "text-indigo-500",
    content:
      "Settings holds the categories, seat counts and visibility, regular prices, happy hours and person-count prices that new bookings use.",
    features: [
      f(Monitor, "Devices: categories and their seats"),
      f(IndianRupee, "Pricing: price per duration"),
      f(Clock, "Happy Hours: special prices at set times"),
      f(Users, "Person Pricing: prices by the number of players"),
    ],
    tips: [
      "Change settings before taking the bookings they should apply to.",
      "Device changes and other important settings changes reach the activity log.",
    ],
  },
  {
    title: "Staff and Account Security",
    description: "Manage who can access the POS",
    icon: UserPlus,
    iconClass: "text-indigo-500",
    content:
      "Administrators add staff accounts, rename them, reset staff passwords and remove access. Give every person an account of their own.",
    features: [
      f(UserPlus, "Add Staff: a login for each team member"),
      f(ShieldCheck, "Password: change or reset passwords"),
      f(Users, "Roles: administrator and staff"),
      f(FileText, "Audit: account changes are logged"),
    ],
    tips: ["Never share the administrator password.", "Log out when you leave the counter."],
  },
  {
    title: "Reports and Professional PDF Export",
    description: "Understand revenue and create business records",
    icon: FileText,
    iconClass: "text-indigo-500",
    content:
      "Reports summarise revenue, transactions, totals per payment method, food revenue, session counts and average session time by day, week or month, ready to export.",
    features: [
      f(TrendingUp, "Revenue: takings over the chosen period"),
      f(Wallet, "Payment totals: Cash, UPI and Card"),
      f(Receipt, "Transactions: every paid booking"),
      f(FileText, "Export: CSV and a printable report"),
    ],
    tips: [
      "Choose the date range before exporting.",
      "For a single-method payment, the method's amount equals the transaction total.",
    ],
  },
  {
    title: "Analytics and Customer Retention",
    description: "Learn who returns and how much customers spend",
    icon: TrendingUp,
    iconClass: "text-blue-500",
    content:
      "Analytics and Retention show visits, repeat customers, revenue trends and spending. A group booking counts as one visit.",
    features: [
      f(Phone, "Customer identity: WhatsApp number, else name"),
      f(Users, "Visits: how often each customer comes"),
      f(IndianRupee, "Total spent per customer"),
      f(TrendingUp, "Trends over time"),
    ],
    tips: [
      "Use the same WhatsApp number for the same customer.",
      "A single ₹25 booking shows as ₹25, not twice.",
    ],
  },
  {
    title: "Activity Logs and Notifications",
    description: "See what changed, who changed it, and when",
    icon: ShieldCheck,
    iconClass: "text-cyan-500",
    content:
      "The activity log is the audit trail of device, food, booking-deletion, staff, password and user-name changes, and of sign-ins and sign-outs.",
    features: [
      f(FileText, "Audit details: who, what and when"),
      f(Receipt, "Deleted booking entries"),
      f(LogIn, "Account events: sign-in and sign-out"),
      f(Clock, "Notifications: expired sessions, low stock and more"),
    ],
    tips: [
      "Search and filters find a user, an action or an entity.",
      "Older configuration entries may be hidden from the list.",
    ],
  },
  {
    title: "Daily Operating Checklist",
    description: "A simple routine for reliable records",
    icon: ShieldCheck,
    iconClass: "text-green-500",
    content:
      "Configure first, record every session against the right customer and seat, attach food before taking payment, verify the amount, and review the reports at the end of the day.",
    features: [
      f(ListChecks, "Opening: check devices, prices and the food menu"),
      f(Gauge, "During service: one booking per seat, food on the booking"),
      f(CheckCircle2, "Closing sessions: verify the amount, record the payment"),
      f(BarChart3, "End of day: review Reports and History"),
    ],
    tips: [
      "Never make duplicate bookings for the seats of one group booking.",
      "Log out at the end of your shift.",
    ],
  },
  {
    title: "You Are Ready",
    description: "Start with setup, then run your first session",
    icon: Sparkles,
    iconClass: "text-purple-500",
    content:
      "Start in Settings, complete the Website Profile contact details, add your food items, then make a test booking and remove it if it was not a sale.",
    features: [
      f(Settings, "1. Configure devices, seats, prices and staff"),
      f(Globe, "2. Complete the Website Profile"),
      f(LayoutDashboard, "3. Run bookings from the Dashboard"),
      f(BarChart3, "4. Check totals in Reports and customers in Retention"),
    ],
    tips: [
      '"Take Tour" in the header walks you through the controls again at any time.',
      "When something looks wrong, check the page concerned and the activity log.",
    ],
  },
];
