// How customers reach the café: phone, WhatsApp and email.

import { Card, CardContent, CardDescription, CardFooter, CardHeader, CardTitle } from "@/ui/card";
import { Input } from "@/ui/input";
import { Label } from "@/ui/label";
import type { ProfileCardProps } from "./profileCardProps";
import { RequiredMark } from "./RequiredMark";

export function ContactCard({ textField }: Pick<ProfileCardProps, "textField">) {
  return (
    <Card>
      <CardHeader>
        <CardTitle>Contact Information</CardTitle>
        <CardDescription>Customers will use these to reach you for bookings.</CardDescription>
      </CardHeader>
      <CardContent className="grid gap-4 md:grid-cols-2">
        <div className="space-y-1">
          <Label htmlFor="cafe-phone">
            Phone Number (Call)
            <RequiredMark />
          </Label>
          <Input
            id="cafe-phone"
            data-testid="input-phone"
            placeholder="+91 XXXXX XXXXX"
            {...textField("phone")}
          />
        </div>
        <div className="space-y-1">
          <Label htmlFor="cafe-whatsapp">WhatsApp Number</Label>
          <Input
            id="cafe-whatsapp"
            data-testid="input-whatsapp"
            placeholder="+91 XXXXX XXXXX"
            {...textField("whatsappNumber")}
          />
          <p className="text-xs text-muted-foreground">
            Customers can WhatsApp for bookings directly.
          </p>
        </div>
        <div className="space-y-1">
          <Label htmlFor="cafe-email">Email</Label>
          <Input id="cafe-email" data-testid="input-email" type="email" {...textField("email")} />
        </div>
      </CardContent>
      <CardFooter className="text-xs text-muted-foreground">
        Contact and location changes are saved automatically.
      </CardFooter>
    </Card>
  );
}
