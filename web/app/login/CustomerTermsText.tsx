import { Fragment, type ReactNode } from "react";
import { Separator } from "@/ui/separator";

interface Section {
  heading: string;
  body: ReactNode[];
}

function Labelled({ label, children }: { label: string; children: ReactNode }) {
  return (
    <p>
      <strong className="text-foreground">{label}</strong> {children}
    </p>
  );
}

const SECTIONS: Section[] = [
  {
    heading: "1. Introduction and Acceptance",
    body: [
      <p key="p">
        These terms govern your use of the gaming stations, lounge and services of Korvinel Gaming
        Center. By booking a session, paying for one or using any station or service, you accept
        these terms. If you do not agree with them, please do not use our services.
      </p>,
    ],
  },
  {
    heading: "2. Service Description",
    body: [
      <p key="intro">Korvinel Gaming Center offers the following services:</p>,
      <ul key="list" className="list-disc space-y-2 pl-6">
        <li>
          <strong className="text-foreground">Gaming Stations:</strong> gaming PCs and consoles,
          rented by the hour or for fixed packages.
        </li>
        <li>
          <strong className="text-foreground">Booking System:</strong> walk-in sessions and sessions
          booked in advance for a chosen time slot.
        </li>
        <li>
          <strong className="text-foreground">Food &amp; Beverage:</strong> snacks and drinks served
          at your station and added to your bill.
        </li>
        <li>
          <strong className="text-foreground">Loyalty Program:</strong> offers and free hours for
          regular customers, as announced at the counter.
        </li>
        <li>
          <strong className="text-foreground">Tournament Participation:</strong> entry to
          tournaments and events held at the café, under their own rules.
        </li>
      </ul>,
    ],
  },
  {
    heading: "3. Booking and Reservations",
    body: [
      <Labelled key="1" label="3.1 Walk-in Bookings:">
        Walk-in sessions start when a station is free and end at the booked time. Extensions depend
        on the station being available.
      </Labelled>,
      <Labelled key="2" label="3.2 Advance Bookings:">
        A booked slot is held for you from its start time. Please arrive on time; late arrival does
        not extend the slot.
      </Labelled>,
      <Labelled key="3" label="3.3 No-Shows:">
        A slot not claimed within fifteen minutes of its start may be released to other customers.
      </Labelled>,
    ],
  },
  {
    heading: "4. Pricing and Payment",
    body: [
      <Labelled key="1" label="4.1 Pricing Structure:">
        Prices depend on the device, the duration and the number of players, and may differ during
        happy hours. The prices shown at the counter apply.
      </Labelled>,
      <Labelled key="2" label="4.2 Payment Methods:">
        We accept cash, UPI and cards, and a combination of them. Sessions and food are paid before
        leaving the café.
      </Labelled>,
      <Labelled key="3" label="4.3 Refund Policy:">
        Time already played is not refunded. If a station fails during your session, we move you to
        another station or credit the lost time.
      </Labelled>,
    ],
  },
  {
    heading: "5. Equipment Usage and Conduct",
    body: [
      <Labelled key="1" label="5.1 Responsible Use:">
        Handle the equipment with care. Damage caused by misuse is charged at the cost of repair or
        replacement.
      </Labelled>,
      <Labelled key="2" label="5.2 Code of Conduct:">
        Respect other players and the staff. Abusive behaviour, cheating, or installing software on
        the stations may end your session without a refund.
      </Labelled>,
    ],
  },
  {
    heading: "6. Data Privacy",
    body: [
      <p key="p">
        We keep your name and phone number only to manage your bookings, payments and offers, and we
        do not sell them.
      </p>,
      <Labelled key="1" label="Café website:">
        The café&apos;s public page shows its seats, prices, opening hours, pictures and live
        availability. It never shows customers&apos; names or phone numbers.
      </Labelled>,
      <Labelled key="2" label="Listing data:">
        The café shares only its own profile and availability with the public café directory, so
        that players can find it.
      </Labelled>,
    ],
  },
  {
    heading: "7. Liability and Disclaimers",
    body: [
      <Labelled key="1" label="7.1 Personal Property:">
        Keep your belongings with you. The café is not responsible for lost or stolen items.
      </Labelled>,
      <Labelled key="2" label="7.2 Limitation of Liability:">
        Our liability is limited to the amount you paid for the session concerned. Take breaks
        during long sessions; play is at your own risk.
      </Labelled>,
    ],
  },
];

/** The customer terms shown from the sign-in page. */
export function CustomerTermsText() {
  return (
    <div className="space-y-6">
      {SECTIONS.map((section, index) => (
        <Fragment key={section.heading}>
          {index > 0 && <Separator />}
          <section className="space-y-3">
            <h3 className="text-xl font-semibold">{section.heading}</h3>
            <div className="space-y-3 leading-relaxed text-muted-foreground">{section.body}</div>
          </section>
        </Fragment>
      ))}
      <div className="rounded-lg bg-muted p-4 text-center text-sm">
        By using Korvinel Gaming Center services, you acknowledge that you have read, understood,
        and agree to be bound by these Terms and Conditions.
      </div>
    </div>
  );
}
