import { Fragment } from "react";
import { Card, CardContent, CardDescription, CardHeader, CardTitle } from "@/ui/card";
import { ScrollArea } from "@/ui/scroll-area";
import { Separator } from "@/ui/separator";

const SECTIONS: Array<[heading: string, paragraphs: string[]]> = [
  [
    "1. Acceptance",
    [
      "These terms apply to the Korvinel Gaming POS software installed on this computer. By signing in or using the software, the café and its staff accept them.",
    ],
  ],
  [
    "2. What Korvinel Provides",
    [
      "The software manages seat sessions, bookings, payments, food sales and stock, expenses, reports, staff accounts and the café's public listing.",
      "It runs on this computer and keeps its data in a local database file.",
    ],
  ],
  [
    "3. Café Sessions and Bookings",
    [
      "The café is responsible for the sessions it records: their seats, times, customers and statuses.",
      "Countdowns and expiry notices help the staff but do not replace their own checks at the counter.",
    ],
  ],
  [
    "4. Prices and Payments",
    [
      "The café sets its own prices, happy hours and discounts. The software computes totals from them; the café checks what it charges.",
      "Payments recorded in the software are records only; the software does not move money.",
    ],
  ],
  [
    "5. Equipment and Customer Conduct",
    [
      "Maintenance predictions are estimates from the café's own usage data and do not guarantee the state of any device.",
    ],
  ],
  [
    "6. Food, Drinks, and Other Café Services",
    [
      "Stock figures follow the sales and adjustments recorded by the staff. The café remains responsible for the food it serves, its storage and its expiry dates.",
    ],
  ],
  [
    "7. Public Café Listings and Live Information",
    [
      "When the café enables its public listing, its profile, pictures, prices and live seat availability are shared with the café directory. No customer's name or phone number is shared.",
      "The café is responsible for the accuracy of what it publishes.",
    ],
  ],
  [
    "8. Accounts and Security",
    [
      "Each member of staff signs in with their own account. Keep passwords private, lock the screen when leaving the counter, and remove accounts of staff who have left.",
      "The activity log records sign-ins, sign-outs and important changes under the account that made them.",
    ],
  ],
  [
    "9. Data and Privacy",
    [
      "Customer names and phone numbers stay in the local database of this computer. The café handles them under the privacy laws that apply to it.",
      "Back up the database file regularly; the software does not make copies elsewhere.",
    ],
  ],
  [
    "10. Backups and Data Loss",
    [
      "The café is responsible for keeping copies of its data. A damaged disk or a deleted data file cannot be recovered by the software.",
    ],
  ],
  [
    "11. Availability and Technical Limitations",
    [
      "The software works offline; the public listing and address lookup need an internet connection.",
      "Updates may change features. Report problems to your Korvinel contact with the time and the steps that led to them.",
    ],
  ],
  [
    "12. Changes and Contact",
    [
      "These terms may be updated with new versions of the software; the effective date above shows the current version.",
      "For questions about these terms, contact Korvinel support.",
    ],
  ],
];

/** The software terms, at "/terms" in the signed-in shell. */
export function TermsPage() {
  return (
    <div className="mx-auto max-w-4xl" data-testid="page-terms">
      <Card>
        <CardHeader>
          <CardTitle className="text-3xl font-bold">Terms and Conditions</CardTitle>
          <CardDescription>Effective Date: September 13, 2026</CardDescription>
        </CardHeader>
        <CardContent>
          <ScrollArea className="h-[600px] pr-4">
            <div className="space-y-6">
              {SECTIONS.map(([heading, paragraphs], index) => (
                <Fragment key={heading}>
                  {index > 0 && <Separator />}
                  <section className="space-y-3">
                    <h2 className="text-2xl font-semibold">{heading}</h2>
                    {paragraphs.map((text) => (
                      <p key={text} className="leading-relaxed text-muted-foreground">
                        {text}
                      </p>
                    ))}
                  </section>
                </Fragment>
              ))}
            </div>
          </ScrollArea>
        </CardContent>
      </Card>
    </div>
  );
}

export default TermsPage;
